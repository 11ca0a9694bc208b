#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/scene/IEntryPointable.h"
#include "game/scene/LevelReward.h"

namespace game {

struct FloorSO;
struct LevelSO;
class WaveManager;
class BackgroundSwitcher;

// Holds the level this battle plays and sets up the waves and the background with it, from the floor the
// player chose to begin on.
class LevelManager : public engine::Component, public IEntryPointable {
public:
    BackgroundSwitcher* _BGSwitcher = nullptr;
    game::WaveManager* _WaveManager = nullptr;
    const LevelSO* _Level = nullptr;

    std::vector<LevelReward> CurrentLevelRewards;
    const LevelSO* CurrentLevelSO() const { return _Level; }
    game::WaveManager* WaveManager() const { return _WaveManager; }

    // The floor this battle begins on: the one chosen in the lobby, within the floors reached and the
    // level's own. Read from the save, so it holds before and after Init alike.
    int StartFloorIndex() const;
    // The first wave's index on that floor (0 on the first floor).
    int StartWaveIndex() const;
    // Donuts added to the usual start when the battle begins above the first floor.
    int StartDonutsBonus() const;
    // The level of the first spawn gears offered there (1 on the first floor).
    int StartGearLevel() const;
    // How many times the first offers come back there before the first wave (0 on the first floor).
    int StartOfferRefills() const;

    void Init() override;
    // Slides the background one picture on; with nextbg the next floor comes first.
    void ChangeBackground(bool nextbg);

private:
    // The start floor's definition when it is above the first floor; the first floor keeps today's start.
    const FloorSO* StartFloorAbove() const;
};

}  // namespace game
