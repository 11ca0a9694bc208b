#include "game/scene/GameTemplates.h"

#include "game/combat/UnitTemplates.h"
#include "game/gears/GearTemplates.h"
#include "game/level/LevelTemplates.h"

namespace game {

void RegisterGameTemplates(GameContent& content) {
    RegisterGearTemplates(content);
    RegisterUnitTemplates(content);
    RegisterLevelTemplates(content);
}

}  // namespace game
