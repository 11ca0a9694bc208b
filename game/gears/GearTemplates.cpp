#include "game/gears/GearTemplates.h"

#include "game/app/GameContent.h"

namespace game {

void RegisterGearTemplates(GameContent&) {}

}  // namespace game
