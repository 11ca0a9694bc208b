#include "game/level/LevelManager.h"

#include "game/level/WaveManager.h"
#include "game/scene/LevelSO.h"

namespace game {

void LevelManager::Init() {
    if (_WaveManager) _WaveManager->Init(_Level);
    CurrentLevelRewards = _Level ? _Level->LevelRewards : std::vector<LevelReward>{};
}

}  // namespace game
