#pragma once
#include "game/scene/GearSO.h"

namespace game {

struct GearTransmitterSO : GearSO {
    int Cost = 10;  // donut price before the per-wave surcharge
};

}  // namespace game
