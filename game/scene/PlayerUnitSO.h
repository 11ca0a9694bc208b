#pragma once
#include "game/scene/UnitSO.h"

namespace game {

// An employee.
struct PlayerUnitSO : UnitSO {
    int Cost = 12;              // donut price of its spawn gear before the per-wave surcharge
    float EnergyPerTick = 0.2f; // energy its spawn gear gains per tooth step; a full gear holds 1
    int BuyCost = 20;           // coffee points to hire; 0 means owned from the start
    int UpgradeBaseCost = 100;  // base of the paper-clip upgrade price
};

}  // namespace game
