#pragma once
#include <string>
#include <vector>

#include "game/scene/LevelReward.h"

namespace game {

struct FloorSO;
struct LevelWaveSO;

struct LevelSO {
    std::string Id;
    int LevelID = 0;
    int PlaceMainGearID = 2;  // index among the field's places of the place holding the main gear
    std::vector<const FloorSO*> Floors;
    std::vector<const LevelWaveSO*> Waves;  // once they run out, the last one repeats
    std::vector<LevelReward> LevelRewards;
};

}  // namespace game
