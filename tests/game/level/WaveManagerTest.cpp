// Waves in the real battle scene: spawning, the release pace, the counters, the repeating last wave, the
// boss announcement and the analytics of a wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"
#include "game/level/BossMessage.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"
#include "game/scene/UnitSO.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using level_testing::BattleFixture;
using level_testing::kFramesPerSecond;
using level_testing::TestLevel;

class WaveManagerTest : public BattleFixture {
protected:
    // Runs frame by frame and notes the frame (counted from the wave's start) at which each enemy shows.
    std::vector<int> ReleaseFrames(int frames) {
        // One entry per enemy spawned so far, with -1 for not seen yet. Call this straight after
        // StartWave: the frames are counted from the call, and the size is fixed here.
        std::vector<int> at(Enemies().size(), -1);
        for (int f = 1; f <= frames; ++f) {
            battle.engine().Step();
            // Fetched again each frame, since units come and go. An entry is matched by its index,
            // so the result holds only while no enemy of the wave has died.
            auto enemies = Enemies();
            for (std::size_t i = 0; i < enemies.size() && i < at.size(); ++i)
                if (at[i] < 0 && enemies[i]->gameObject().activeSelf()) at[i] = f;
        }
        return at;
    }

    // Employees landed on the lane near the player's end, where they stay a while before meeting anyone.
    void PutEmployeesOnTheLane(int count) {
        // They start above the lane, side by side from x = -2.3 in steps of 0.05, and count as
        // landed only some frames later. Callers must leave time for that.
        const auto* employee = battle.content().defs().Find<game::PlayerUnitSO>("intern");
        auto& spawn = battle.Find<game::SpawnManager>();
        for (int i = 0; i < count; ++i) spawn.SpawnItem(*employee, {-2.3f + 0.05f * i, 1.1f, 0});
    }

    // Leaves out employees that are still in the air, because it is the landed ones that set the
    // release pace.
    int ActiveEmployees() {
        int n = 0;
        for (game::UnitBase* u : game::UnitBase::AllUnits()) n += !u->IsEnemy() && u->IsActivated() ? 1 : 0;
        return n;
    }

    bool BossMusicPlaying() {
        // The sound may be missing from the scene, which counts as not playing.
        game::SoundManager* boss = battle.Find<game::SoundDirector>().GetSound("Sound_Boss");
        return boss && boss->isPlaying();
    }
};

// Five enemies of two kinds alternate, beginning with the first one listed. With a delay of 2 they
// come out at 5, 7, 9, 11 and 13 s, so 14 s covers the whole wave.
TEST_F(WaveManagerTest, AWaveSpawnsItsKindsInTurnHiddenAndReleasesThemInSpawnOrder) {
    TestLevel level(battle.content(), {{.count = 5, .delay = 2, .kinds = {"paperwork", "bug"}}});
    Play(level);
    gm->StartWave();
    std::vector<std::string> kinds;
    for (game::UnitBase* u : Enemies()) {
        kinds.push_back(u->unitSO()->Id);
        EXPECT_FALSE(u->gameObject().activeSelf()) << "spawned hidden";
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"paperwork", "bug", "paperwork", "bug", "paperwork"}));
    std::vector<int> at = ReleaseFrames(14 * kFramesPerSecond);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "released in spawn order";
    // Needed beside the order check, because enemies never released are noted as -1 and could
    // still leave the list sorted.
    EXPECT_EQ(std::count(at.begin(), at.end(), -1), 0) << "all five released";
}

struct ReleaseTiming {
    const char* name;
    float delay;
    std::vector<int> frames;  // from the wave's start
};

class ReleaseTimingTest : public WaveManagerTest, public ::testing::WithParamInterface<ReleaseTiming> {};

// The number of expected frames also sets the size of the wave, so a row cannot disagree with
// itself. The half second added to the last frame leaves room for a late release to be noted and
// reported.
TEST_P(ReleaseTimingTest, TheFirstEnemyComesAfterTheLongerOfTheDelayAndFiveSecondsThenOneEveryDelay) {
    const ReleaseTiming& c = GetParam();
    TestLevel level(battle.content(), {{.count = static_cast<int>(c.frames.size()), .delay = c.delay}});
    Play(level);
    gm->StartWave();
    EXPECT_EQ(ReleaseFrames(c.frames.back() + 30), c.frames);
}

// With a delay of 2 the first wait is the longer of 2 and 5, so releases fall at 5, 7 and 9 s,
// frames 300, 420 and 540. With a delay of 8 the five seconds play no part: 8 and 16 s.
INSTANTIATE_TEST_SUITE_P(WaveManager, ReleaseTimingTest,
                         ::testing::Values(
                             ReleaseTiming{
                                 "ShortDelay", 2, {5 * kFramesPerSecond, 7 * kFramesPerSecond, 9 * kFramesPerSecond}},
                             ReleaseTiming{"LongDelay", 8, {8 * kFramesPerSecond, 16 * kFramesPerSecond}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lead is employees minus enemies. Below 2, negative leads included, one enemy comes; from 2
// on it is the lead plus one. So 2 against 1 gives 1, 2 against 0 gives 3 and 7 against 2 gives 6.
// No scene is needed for this.
TEST(WaveManagerPace, OneStepReleasesOneUnlessTheEmployeesLeadByTwoOrMore) {
    struct Case {
        int employees, enemies, released;
    };
    for (Case c :
         {Case{0, 0, 1}, Case{1, 0, 1}, Case{2, 1, 1}, Case{2, 0, 3}, Case{4, 1, 4}, Case{0, 5, 1}, Case{7, 2, 6}})
        EXPECT_EQ(game::WaveManager::ReleaseCount(c.employees, c.enemies), c.released)
            << c.employees << " employees, " << c.enemies << " enemies";
}

struct PaceCase {
    const char* name;
    int employees;
    int released;  // at the second release step, with one enemy already on the lane
};

class ReleasePaceTest : public WaveManagerTest, public ::testing::WithParamInterface<PaceCase> {};

// The first enemy comes at 5 s. The employees are put down at 6 s, which gives them 59 frames to
// land before the second release at 7 s. Both counts are asserted one frame before that step, so
// the jump afterwards belongs to it alone.
TEST_P(ReleasePaceTest, TheLeadOfLandedEmployeesOverLandedEnemiesSetsHowManyComeAtOnce) {
    const PaceCase& c = GetParam();
    TestLevel level(battle.content(), {{.count = 8, .delay = 2}});
    Play(level);
    gm->StartWave();
    battle.engine().RunFrames(5 * kFramesPerSecond);
    ASSERT_EQ(Released(), 1);
    battle.engine().RunFrames(kFramesPerSecond);
    PutEmployeesOnTheLane(c.employees);
    battle.engine().RunFrames(kFramesPerSecond - 1);
    ASSERT_EQ(ActiveEmployees(), c.employees) << "the employees have landed";
    ASSERT_EQ(Released(), 1);
    battle.engine().Step();  // the second release step, 7 s into the wave
    EXPECT_EQ(Released(), 1 + c.released);
}

// One enemy is on the lane in each case, so the leads are 3, 1 and 2, and 4, 1 and 3 enemies
// follow.
INSTANTIATE_TEST_SUITE_P(WaveManager, ReleasePaceTest,
                         ::testing::Values(PaceCase{"FourEmployeesAgainstOne", 4, 4},
                                           PaceCase{"TwoEmployeesAgainstOne", 2, 1},
                                           PaceCase{"ThreeEmployeesAgainstOne", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count covers waiting and released enemies alike, so it falls by one whichever kind goes: 3,
// 2, 1, 0. The wave is complete at zero, and after a pause the label already shows the 6 of the
// next wave.
TEST_F(WaveManagerTest, TheEnemyCountCountsDownWithEveryDeathAndShowsTheNextWaveBetweenWaves) {
    TestLevel level(battle.content(), {{.count = 3, .delay = 2}, {.count = 6}});
    Play(level);
    EXPECT_EQ(EnemyCountText(), "3");
    gm->StartWave();
    EXPECT_EQ(EnemyCountText(), "3");
    battle.engine().RunFrames(5 * kFramesPerSecond);
    ASSERT_EQ(Released(), 1);
    waves->RemoveEnemy();  // an employee got through: a waiting enemy goes
    EXPECT_EQ(EnemyCountText(), "2");
    Kill(*Enemies().front());  // the released one
    EXPECT_EQ(EnemyCountText(), "1");
    // Takes the last waiting enemy; none is left on the lane either, so this call completes the
    // wave.
    waves->RemoveEnemy();
    EXPECT_EQ(EnemyCountText(), "0");
    ASSERT_EQ(completedWaves.size(), 1u);
    EXPECT_EQ(completedWaves[0], std::make_pair(false, 0));
    RunSeconds(4.5f);
    EXPECT_EQ(EnemyCountText(), "6");
    EXPECT_EQ(WavesText(), "Waves: 2");
}

// RemoveEnemy takes from the waiting enemies and leaves the released ones alone. With the only
// enemy already out, the count must stay at 1, or the wave would end with an enemy still walking.
TEST_F(WaveManagerTest, RemovingWithNoEnemyWaitingDoesNothing) {
    TestLevel level(battle.content(), {{.count = 1, .delay = 2}});
    Play(level);
    gm->StartWave();
    RunSeconds(5);
    ASSERT_EQ(waves->WaitingCount(), 0);
    waves->RemoveEnemy();
    EXPECT_EQ(EnemyCountText(), "1");
    EXPECT_TRUE(gm->IsWaveStarted());
    EXPECT_FALSE(Enemies().front()->IsDead());
}

TEST_F(WaveManagerTest, TheLastWaveRepeatsWhileTheWaveLabelKeepsCounting) {
    TestLevel level(battle.content(), {{.count = 1}, {.count = 2}, {.count = 3}});
    Play(level);
    std::vector<int> spawned;
    std::vector<std::string> labels;
    for (int wave = 0; wave < 5; ++wave) {
        // Read before the wave starts, when the label already shows the number of the wave to
        // come.
        labels.push_back(WavesText());
        gm->StartWave();
        // A wave is spawned whole at its start, hidden, so the count taken here is its full size.
        spawned.push_back(static_cast<int>(Enemies().size()));
        while (waves->WaitingCount() > 0) waves->RemoveEnemy();
        ASSERT_FALSE(gm->IsWaveStarted());
        // Time for the pause between waves, after which the label has moved on.
        RunSeconds(4.5f);
    }
    EXPECT_EQ(spawned, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Waves: 1", "Waves: 2", "Waves: 3", "Waves: 4", "Waves: 5"}));
    // The running number has passed the end of the list, while the index stays on the last of the
    // three entries, 2.
    EXPECT_EQ(waves->CurrentWave(), 5);
    EXPECT_EQ(waves->GetCurrentWaveIndex(), 2);
}

// The first wave is flagged as a boss wave too, which shows that being first is what keeps it
// quiet. The second lists two kinds, and the panel names the first of them.
TEST_F(WaveManagerTest, ABossWaveIsAnnouncedAfterThePreviousWaveButNeverAsTheFirstWave) {
    TestLevel level(battle.content(), {{.count = 1, .kinds = {"audit"}, .boss = true},
                                       {.count = 1, .kinds = {"audit", "bug"}, .boss = true},
                                       {.count = 1}});
    Play(level);
    game::BossMessage& boss = *waves->_BossMessage;
    EXPECT_FALSE(boss.IsShown()) << "the first wave is not announced";
    EXPECT_FALSE(BossMusicPlaying());
    BeatWave();
    EXPECT_TRUE(boss.IsShown());
    EXPECT_EQ(boss._TextBossName->text, "Audit");
    EXPECT_TRUE(BossMusicPlaying());
    // Panel and music part ways here: starting the wave hides the one, and the other goes on until
    // the last enemy is gone.
    gm->StartWave();
    EXPECT_FALSE(boss.IsShown()) << "the panel goes when the boss wave starts";
    EXPECT_TRUE(BossMusicPlaying()) << "the music plays through the boss wave";
    while (waves->WaitingCount() > 0) waves->RemoveEnemy();
    EXPECT_FALSE(BossMusicPlaying()) << "and stops when it is beaten";
}

// The id is counted from zero, unlike the "Waves: 1" on the label. Beating one wave and starting
// the next gives the ids 0, 0 and 1.
TEST_F(WaveManagerTest, TheFirstWaveReportsItsStartAndCompletionWithWaveIdZero) {
    TestLevel level(battle.content(), {{.count = 2}, {.count = 1}});
    Play(level);
    BeatWave();
    gm->StartWave();
    ASSERT_EQ(analytics.records.size(), 3u);
    const std::vector<std::pair<std::string, int>> expected{{"start_wave", 0}, {"complete_wave", 0}, {"start_wave", 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& r = analytics.records[i];
        EXPECT_EQ(r.name, expected[i].first);
        // Must stop the test on failure, since the next lines read params[0].
        ASSERT_EQ(r.params.size(), 1u);
        EXPECT_EQ(r.params[0].first, "wave_id");
        EXPECT_EQ(r.params[0].second, engine::AnalyticsValue(expected[i].second));
    }
}

// One of four enemies is out at 5 s and the next is due at 7 s. The run goes ten frames past that
// moment, so a release that had not been stopped would show.
TEST_F(WaveManagerTest, TheLevelsCompletionStopsTheRelease) {
    TestLevel level(battle.content(), {{.count = 4, .delay = 2}});
    Play(level);
    gm->StartWave();
    RunSeconds(5);
    ASSERT_EQ(Released(), 1);
    gm->CompleteLevel(1);
    battle.engine().RunFrames(2 * kFramesPerSecond + 10);
    // At most one, as the enemy already on the lane may be gone by now; the three still waiting
    // are the firm proof that nobody was released.
    EXPECT_LE(Released(), 1);
    EXPECT_EQ(waves->WaitingCount(), 3);
}

// The last enemy goes after the level is over. The label still counts down to 0, but reaching zero
// must not report a beaten wave on top of the lost level.
TEST_F(WaveManagerTest, AnEnemyDeathAfterTheLevelsCompletionCompletesNoWave) {
    TestLevel level(battle.content(), {{.count = 1, .delay = 2}});
    Play(level);
    gm->StartWave();
    gm->CompleteLevel(1);
    waves->RemoveEnemy();
    EXPECT_TRUE(completedWaves.empty());
    EXPECT_EQ(EnemyCountText(), "0");
}

}  // namespace
