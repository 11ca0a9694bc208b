#include "game/scene/GameTemplates.h"

#include "game/combat/UnitTemplates.h"
#include "game/gears/GearTemplates.h"

namespace game {

void RegisterGameTemplates(GameContent& content) {
    RegisterGearTemplates(content);
    RegisterUnitTemplates(content);
}

}  // namespace game
