/*
 * Turns the floor the player chose into the battle's starting conditions. One index, from
 * StartFloorIndex, feeds the rest: the first wave is that index times the waves per floor, and
 * above the first floor the floor's own definition supplies the bonus, refills and gear level.
 * Init hands the results to the waves and the background.
 */
#include "game/level/LevelManager.h"

#include "game/level/BackgroundSwitcher.h"
#include "game/level/WaveManager.h"
#include "game/economy/FloorProgress.h"
#include "game/scene/FloorSO.h"
#include "game/scene/LevelSO.h"

namespace game {

int LevelManager::StartFloorIndex() const {
    int floors = _Level ? static_cast<int>(_Level->Floors.size()) : 0;
    int index = FloorProgress::Chosen() - 1;
    // The choice counts from 1. With 3 floors a choice of 5 gives index 4, which falls back to 2,
    // the last floor; with no floors the same choice gives 0.
    return index < floors ? index : (floors > 0 ? floors - 1 : 0);
}

int LevelManager::StartWaveIndex() const { return StartFloorIndex() * WaveManager::kWavesPerFloor; }

const FloorSO* LevelManager::StartFloorAbove() const {
    int index = StartFloorIndex();
    // Null sends the callers to their first-floor defaults.
    if (index <= 0 || !_Level) return nullptr;
    return _Level->Floors[static_cast<std::size_t>(index)];
}

int LevelManager::StartDonutsBonus() const {
    const FloorSO* floor = StartFloorAbove();
    return floor ? floor->StartDonutsBonus : 0;
}

int LevelManager::StartOfferRefills() const {
    const FloorSO* floor = StartFloorAbove();
    return floor ? floor->StartOfferRefills : 0;
}

int LevelManager::StartGearLevel() const {
    const FloorSO* floor = StartFloorAbove();
    return floor ? floor->StartGearLevel : 1;
}

void LevelManager::Init() {
    int floor = StartFloorIndex();
    if (_WaveManager)
        _WaveManager->Init(_Level, floor * WaveManager::kWavesPerFloor, StartGearLevel(), StartOfferRefills());
    CurrentLevelRewards = _Level ? _Level->LevelRewards : std::vector<LevelReward>{};
    if (_BGSwitcher) _BGSwitcher->Init(_Level, floor);
}

void LevelManager::ChangeBackground(bool nextbg) {
    if (_BGSwitcher) _BGSwitcher->SlideBackground(nextbg);
}

}  // namespace game
