#pragma once
#include "game/scene/UnitSO.h"

namespace game {

struct EnemyUnitSO : UnitSO {
    int KillCost = 3;     // donuts paid when one dies
    bool IsBoss = false;  // costs 10 hearts instead of 1; employees may target it from either side
};

}  // namespace game
