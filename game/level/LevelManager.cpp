/*
 * Hands the battle's level to the wave manager and the background switcher, and copies its
 * rewards, leaving none when no level is set.
 */
#include "game/level/LevelManager.h"

#include "game/level/BackgroundSwitcher.h"
#include "game/level/WaveManager.h"
#include "game/scene/LevelSO.h"

namespace game {

void LevelManager::Init() {
    if (_WaveManager) _WaveManager->Init(_Level);
    CurrentLevelRewards = _Level ? _Level->LevelRewards : std::vector<LevelReward>{};
    if (_BGSwitcher) _BGSwitcher->Init(_Level);
}

void LevelManager::ChangeBackground(bool nextbg) {
    if (_BGSwitcher) _BGSwitcher->SlideBackground(nextbg);
}

}  // namespace game
