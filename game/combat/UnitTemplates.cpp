#include "game/combat/UnitTemplates.h"

#include "game/app/GameContent.h"

namespace game {

void RegisterUnitTemplates(GameContent&) {}

}  // namespace game
