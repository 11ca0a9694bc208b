#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/scene/IEntryPointable.h"
#include "game/scene/LevelReward.h"

namespace game {

struct LevelSO;
class WaveManager;
class BackgroundSwitcher;

// Holds the level this battle plays and sets up the waves and the background with it.
class LevelManager : public engine::Component, public IEntryPointable {
public:
    BackgroundSwitcher* _BGSwitcher = nullptr;
    game::WaveManager* _WaveManager = nullptr;
    const LevelSO* _Level = nullptr;

    std::vector<LevelReward> CurrentLevelRewards;
    const LevelSO* CurrentLevelSO() const { return _Level; }
    game::WaveManager* WaveManager() const { return _WaveManager; }

    void Init() override;
    // Slides the background one picture on; with nextbg the next floor comes first.
    void ChangeBackground(bool nextbg);
};

}  // namespace game
