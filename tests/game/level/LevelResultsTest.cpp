// The end of a battle in the real scene: the results window, the reward landing in the meta currencies,
// the analytics of a finished game, and leaving early through the home panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/economy/BestWaves.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/level/FinishWindow.h"
#include "game/level/HomeNotify.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::MoneyManager;
using game::MoneyType;
using level_testing::kFramesPerSecond;
using level_testing::SavedBattleFixture;
using level_testing::TestLevel;

constexpr engine::Vec2 kHomeButton{60, 170};  // as laid out in content/scenes/battle.json
constexpr engine::Vec2 kStay{230, 690};
constexpr engine::Vec2 kLeave{490, 690};

class LevelResultsTest : public SavedBattleFixture {
protected:
    void SetUp() override { SavedBattleFixture::SetUp(); }

    // The balance has to be in the save before the component is added, because the manager takes
    // its starting amount from there. Zero writes nothing. Tests that check the reward call this
    // before the battle is lost, so that a manager is there to be credited.
    MoneyManager& Store(int papperClips = 0) {
        if (papperClips) game::EncryptedPrefs::SetEncryptedInt("PapperClipsCount", papperClips);
        return battle.engine().activeScene()->CreateObject("Money").AddComponent<MoneyManager>();
    }
    // Goes through `gm`, so after a reload it is right only once `gm` has been fetched again.
    game::FinishWindow& Window() { return *gm->_CompleteWindow; }
    game::HomeNotify& Home() { return battle.Find<game::HomeNotify>(); }
    // Looks at the panel's visible part; the HomeNotify component itself can be found while the
    // panel is hidden.
    bool HomePanelShown() { return Home()._Vis->activeSelf(); }
};

// Ten damage takes the ten hearts at once in wave 1. The texts and the balances are right
// immediately, while the window itself appears on the 120th frame after the loss.
TEST_F(LevelResultsTest, ABossInTheFirstWaveEndsTheLevelWithTheBaseRewardShownTwoSecondsLater) {
    MoneyManager& money = Store();
    TestLevel level(battle.content(), {{.count = 1, .kinds = {"audit"}}});
    Play(level);
    gm->StartWave();
    player->AddDamage(10);
    ASSERT_EQ(completedLevels, (std::vector<int>{1}));
    // The content's level pays 50 paper clips and 5 coffee points at its base.
    EXPECT_EQ(Window()._TextPapperClips->text, "x50");
    // Read while the window is still inactive: its texts are filled at the loss, not when it
    // opens.
    EXPECT_EQ(Window()._TextCoffeePoints->text, "x5");
    EXPECT_EQ(Window()._TextWavesCount->text, "Waves: 1");
    EXPECT_EQ(money.PapperClips(), 50);
    EXPECT_EQ(money.CoffeePoints(), 5);
    // One frame short of two seconds, so the next step is the exact frame of opening.
    battle.engine().RunFrames(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(Window().gameObject().activeSelf());
    battle.engine().Step();
    EXPECT_TRUE(Window().gameObject().activeSelf());
    // More damage and a further wait must not pay again; a second credit would make the balance
    // 100.
    player->AddDamage(1);
    battle.engine().RunFrames(3 * kFramesPerSecond);
    EXPECT_EQ(money.PapperClips(), 50) << "credited once";
    EXPECT_EQ(money.CoffeePoints(), 5);
}

// The first wave is beaten and the second is lost, so "waves" is 2: the number of the wave
// reached, counted from one. The second blow lands on a lost level and must add no record.
TEST_F(LevelResultsTest, TheFinishedGameIsReportedOnceWithTheWavesReached) {
    TestLevel level(battle.content(), {{.count = 1}});
    Play(level);
    BeatWave();
    gm->StartWave();
    player->AddDamage(10);
    player->AddDamage(10);
    std::vector<engine::RecordingAnalyticsReporter::Record> finished;
    for (const auto& r : analytics.records)
        if (r.name == "complete_game") finished.push_back(r);
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(finished[0].params.size(), 1u);
    EXPECT_EQ(finished[0].params[0].first, "waves");
    EXPECT_EQ(finished[0].params[0].second, engine::AnalyticsValue(2));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"start_wave", "complete_wave", "start_wave", "complete_game"}));
}

// The balance starts 10 below the limit, so of a reward of 50 only 10 fits and the rest is
// dropped. The stored value is compared as well, since label and save could part ways.
TEST_F(LevelResultsTest, TheRewardStopsAtTheLargestBalance) {
    MoneyManager& money = Store(MoneyManager::_MaxBalance - 10);
    gm->StartWave();
    player->AddDamage(10);
    EXPECT_EQ(money.PapperClips(), MoneyManager::_MaxBalance);
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt("PapperClipsCount", 0), MoneyManager::_MaxBalance);
}

TEST_F(LevelResultsTest, TheHomePanelOpensAndClosesWithoutTouchingTheBattle) {
    testing_support::ScriptedInput input{battle.engine()};
    EXPECT_FALSE(HomePanelShown());
    input.Tap(kHomeButton);
    EXPECT_TRUE(HomePanelShown());
    input.Tap(kStay);
    EXPECT_FALSE(HomePanelShown());
    EXPECT_EQ(battle.engine().activeScene()->name(), "SampleScene");
}

// Leaving is not losing: the completion event stays silent, so no reward is worked out and the 120
// clips remain as they were.
TEST_F(LevelResultsTest, LeavingThroughTheHomePanelDuringAWaveGoesToTheLobbyWithoutReward) {
    MoneyManager& money = Store(120);
    testing_support::ScriptedInput input{battle.engine()};
    gm->StartWave();
    input.Tap(kHomeButton);
    input.Tap(kLeave);
    EXPECT_EQ(battle.engine().activeScene()->name(), "Lobby");
    EXPECT_TRUE(completedLevels.empty());
    // Read after the change to the lobby, which relies on the manager outliving the battle scene.
    EXPECT_EQ(money.PapperClips(), 120);
    EXPECT_EQ(money.CoffeePoints(), 0);
}

// Two enemies die in wave 1 and the battle is lost in wave 2. That gives a best of 2, two kills
// and twice the kill price of "paperwork", the kind a wave uses when the test names none.
TEST_F(LevelResultsTest, TheResultsShowTheBestWavesReachedAndWhatTheBattleDid) {
    TestLevel level(battle.content(), {{.count = 2}, {.count = 2}});
    Play(level);
    BeatWave();
    gm->StartWave();
    player->AddDamage(10);
    const auto* paperwork = battle.content().defs().Find<game::EnemyUnitSO>("paperwork");
    EXPECT_EQ(Window()._TextBest->text, "New best!");
    // The fallback 0 makes a record that was never saved fail the check.
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt(game::BestWaves::kKey, 0), 2);
    EXPECT_EQ(Window()._TextKills->text, "2");
    EXPECT_EQ(Window()._TextEmployees->text, "0");
    EXPECT_EQ(Window()._TextDonuts->text, std::to_string(2 * paperwork->KillCost));

    // A shorter battle on the same save keeps the record and says it.
    battle.Load();
    // Loading builds a new scene, so the fixture's pointers still refer to the old one and must be
    // looked up again before use.
    gm = &battle.Find<game::GameManager>();
    player = &battle.Find<game::PlayerManager>();
    gm->StartWave();
    player->AddDamage(10);
    // This battle ends in wave 1, below the stored 2, so the text changes from "New best!" to the
    // old record.
    EXPECT_EQ(gm->_CompleteWindow->_TextBest->text, "Best: 2");
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt(game::BestWaves::kKey, 0), 2);
}

TEST_F(LevelResultsTest, AnEnemyThatGetsThroughIsNoKillAndPaysNothingInTheResults) {
    TestLevel level(battle.content(), {{.count = 1, .delay = 0.1f}});
    Play(level);
    gm->StartWave();
    RunSeconds(0.5f);
    // The list includes enemies that are spawned but still hidden, so the enemy is here half a
    // second in, ahead of its release.
    std::vector<game::UnitBase*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 1u);
    // Walked through: set just past the left end of the lane.
    engine::Vec3 at = enemies[0]->transform().position();
    enemies[0]->transform().SetPosition({-2.6f, at.y, at.z});
    // The first release comes no sooner than five seconds into a wave even with a delay of 0.1, so
    // the loop allows ten seconds and stops at the first lost heart.
    for (int frame = 0; frame < 600 && player->LifeCount() == 10; ++frame) battle.engine().Step();
    ASSERT_EQ(player->LifeCount(), 9);
    // Takes the nine hearts that are left and ends the level, which fills in the results.
    player->AddDamage(9);
    EXPECT_EQ(Window()._TextKills->text, "0");
    EXPECT_EQ(Window()._TextDonuts->text, "0");
}

}  // namespace
