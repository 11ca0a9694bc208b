#pragma once
#include "game/scene/GearSO.h"

namespace game {

struct UnitSO;

// A spawn-gear offer: releases `Unit`, or the employee the player chose for that offer slot.
struct GearSpawnSO : GearSO {
    bool SpawnLobbySelectedUnit = false;
    const UnitSO* Unit = nullptr;  // a PlayerUnitSO
};

}  // namespace game
