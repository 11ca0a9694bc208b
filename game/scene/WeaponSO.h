#pragma once
#include "game/scene/GameItemSO.h"

namespace game {

// A projectile; its template is what ranged units fire.
struct WeaponSO : GameItemSO {};

}  // namespace game
