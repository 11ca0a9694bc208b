#pragma once
// The real battle scene with its wave manager, hearts and analytics recorded, and small levels of our own
// made from the content's enemies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/services/AnalyticsReporter.h"
#include "engine/ui/Label.h"
#include "game/app/AnalyticsEvents.h"
#include "game/combat/HealthController.h"
#include "game/combat/UnitBase.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/WaveManager.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/LevelSO.h"
#include "game/scene/LevelWaveSO.h"
#include "support/BattleHarness.h"
#include "support/TempDir.h"

namespace level_testing {

constexpr int kFramesPerSecond = 60;

// A level's waves, owned by the test.
struct TestLevel {
    struct Wave {
        int count = 1;
        float delay = 2;
        std::vector<std::string> kinds{"paperwork"};
        bool boss = false;
    };

    TestLevel(const game::GameContent& content, const std::vector<Wave>& waves) {
        level.Floors = content.defs().FirstLevel()->Floors;
        for (const Wave& w : waves) {
            auto def = std::make_unique<game::LevelWaveSO>();
            def->EnemyCount = w.count;
            def->EnemySpawnDelay = w.delay;
            def->IsBossWave = w.boss;
            for (const std::string& kind : w.kinds)
                def->EnemyUnits.push_back(content.defs().Find<game::EnemyUnitSO>(kind));
            level.Waves.push_back(def.get());
            defs.push_back(std::move(def));
        }
    }

    game::LevelSO level;
    std::vector<std::unique_ptr<game::LevelWaveSO>> defs;
};

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::AnalyticsEvents::SetReporter(&analytics);
        battle.Load();
        gm = &battle.Find<game::GameManager>();
        waves = battle.Find<game::LevelManager>().WaveManager();
        player = &battle.Find<game::PlayerManager>();
        gm->CompleteWaveEvent.Add([this](bool last, int count) { completedWaves.push_back({last, count}); });
        gm->CompleteLevelEvent.Add([this](int count) { completedLevels.push_back(count); });
    }
    void TearDown() override { game::AnalyticsEvents::SetReporter(nullptr); }

    // Plays `level` instead of the content's, from its first wave.
    void Play(TestLevel& level) { waves->Init(&level.level); }

    void RunSeconds(float seconds) { battle.engine().RunFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

    // Every enemy spawned so far and not yet deleted, in spawn order.
    std::vector<game::UnitBase*> Enemies() {
        std::vector<game::UnitBase*> out;
        for (game::UnitBase* u : battle.engine().FindObjectsOfType<game::UnitBase>(true))
            if (u->IsEnemy() && !u->gameObject().IsDestroyed()) out.push_back(u);
        return out;
    }
    int Released() {
        int n = 0;
        for (game::UnitBase* u : Enemies()) n += u->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    static void Kill(game::UnitBase& unit) { unit.GetComponent<game::HealthController>()->AddDamage(1e7f, 1, false); }

    // Starts the next wave and beats it at once: the waiting enemies are removed, the others killed.
    void BeatWave() {
        gm->StartWave();
        ASSERT_TRUE(gm->IsWaveStarted());
        while (waves->WaitingCount() > 0) waves->RemoveEnemy();
        for (game::UnitBase* u : Enemies())
            if (!u->IsDead()) Kill(*u);
        ASSERT_FALSE(gm->IsWaveStarted()) << "the last death completes the wave";
        RunSeconds(4.5f);  // the next wave is prepared
    }

    std::string WavesText() const { return waves->_TextWaves->text; }
    std::string EnemyCountText() const { return waves->_TextEnemyCount->text; }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& r : analytics.records) names.push_back(r.name);
        return names;
    }

    engine::RecordingAnalyticsReporter analytics;
    testing_support::BattleHarness battle;
    game::GameManager* gm = nullptr;
    game::WaveManager* waves = nullptr;
    game::PlayerManager* player = nullptr;
    std::vector<std::pair<bool, int>> completedWaves;
    std::vector<int> completedLevels;
};

// The battle over a save of its own in a scratch folder, for what the battle stores.
class SavedBattleFixture : public BattleFixture {
protected:
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
        BattleFixture::SetUp();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        game::EncryptedPrefs::Unconfigure();
    }

    testing_support::TempDir dir{"cogwork-battle"};
    std::unique_ptr<engine::Preferences> prefs;
};

}  // namespace level_testing
