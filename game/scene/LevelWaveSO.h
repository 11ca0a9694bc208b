#pragma once
#include <string>
#include <vector>

namespace game {

struct GearSO;
struct UnitSO;

struct LevelWaveSO {
    std::string Id;
    const GearSO* Gear1 = nullptr;  // offered on offer places 1 to 3 before the wave; none offers nothing
    const GearSO* Gear2 = nullptr;
    const GearSO* Gear3 = nullptr;
    int EnemyCount = 3;
    float EnemySpawnDelay = 5;
    bool IsBossWave = false;
    std::vector<const UnitSO*> EnemyUnits;  // used in turn; at least one
};

}  // namespace game
