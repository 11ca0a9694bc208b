// The player's hearts in the real battle scene: losses, the label and its animation, and the end of the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using level_testing::BattleFixture;
using level_testing::kFramesPerSecond;
using level_testing::TestLevel;

class PlayerManagerTest : public BattleFixture {
protected:
    engine::Label& Label() { return *player->_TextLifeCount; }
    engine::Vec2 LabelPosition() { return Label().GetComponent<engine::RectTransform>()->anchoredPosition(); }
    // Requests the silent audio backend noted for the heart-loss sound.
    std::size_t LoseHeartRecords() {
        // Counts the requests made by the heart-loss sound's own source. A missing sound also
        // gives 0, so a test comparing two counts should first check that the earlier one is above
        // zero. The records pile up over the battle; a difference between two readings is what
        // matters.
        game::SoundManager* sound = battle.Find<game::SoundDirector>().GetSound("Sound_LoseHeart");
        if (!sound || !sound->Sound) return 0;
        std::size_t n = 0;
        for (const engine::AudioRecord& r : battle.engine().audio().silentBackend()->records)
            n += r.sourceId == sound->Sound->Id() ? 1 : 0;
        return n;
    }
};

TEST_F(PlayerManagerTest, ANewLevelShowsTenHearts) {
    EXPECT_EQ(player->LifeCount(), 10);
    EXPECT_EQ(Label().text, "10");
}

// A row gives the hearts lost one by one beforehand, the final blow, and what the label and the
// completion event should then say.
struct LossCase {
    const char* name;
    int lostBefore;
    int hearts;  // taken by the enemy that gets through
    const char* shown;
    bool levelEnds;
};

// PlayerManagerTest is already a gtest fixture, so only the parameter interface is added;
// inheriting from TestWithParam would bring in a second Test base.
class HeartLossTest : public PlayerManagerTest, public ::testing::WithParamInterface<LossCase> {};

// In BossWithThreeLeft seven single losses leave 3 hearts, and a blow of 10 would make -7; the
// label has to stop at "0". The level then ends in wave 1, so the event carries 1. With nine
// hearts left the list of completed levels stays empty.
TEST_P(HeartLossTest, TheLabelNeverShowsLessThanZeroAndTheLastHeartEndsTheLevel) {
    const LossCase& c = GetParam();
    gm->StartWave();
    for (int i = 0; i < c.lostBefore; ++i) player->AddDamage(1);
    player->AddDamage(c.hearts);
    EXPECT_EQ(Label().text, c.shown);
    EXPECT_EQ(completedLevels, c.levelEnds ? std::vector<int>{1} : std::vector<int>{});
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(PlayerManager, HeartLossTest,
                         ::testing::Values(LossCase{"BossWithTenLeft", 0, 10, "0", true},
                                           LossCase{"BossWithThreeLeft", 7, 10, "0", true},
                                           LossCase{"EnemyWithOneLeft", 9, 1, "0", true},
                                           LossCase{"EnemyWithTenLeft", 0, 1, "9", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level lists one wave but two are beaten and the third is lost. The reported number goes on
// counting past the end of the list and is not the index of the repeated wave.
TEST_F(PlayerManagerTest, TheLevelEndsWithTheNumberOfTheWaveBeingFought) {
    TestLevel level(battle.content(), {{.count = 1}});
    Play(level);
    BeatWave();
    BeatWave();
    gm->StartWave();
    player->AddDamage(10);
    EXPECT_EQ(completedLevels, (std::vector<int>{3}));
}

TEST_F(PlayerManagerTest, LossesAfterTheLevelIsLostChangeNothing) {
    gm->StartWave();
    player->AddDamage(10);
    ASSERT_EQ(completedLevels.size(), 1u);
    // Waits for the label's animation to finish, so that the position noted below is a resting
    // place.
    battle.engine().RunFrames(kFramesPerSecond);
    std::size_t soundRequests = LoseHeartRecords();
    // Without this, a sound that was never found would give 0 both times and the last check would
    // prove nothing.
    ASSERT_GT(soundRequests, 0u) << "the loss itself was heard";
    engine::Vec2 at = LabelPosition();
    player->AddDamage(1);
    player->AddDamage(10);
    battle.engine().RunFrames(10);
    EXPECT_EQ(completedLevels.size(), 1u);
    EXPECT_EQ(Label().text, "0");
    EXPECT_EQ(LabelPosition(), at) << "no new animation";
    EXPECT_EQ(LoseHeartRecords(), soundRequests) << "no sound";
}

// The second enemy keeps the wave going once the first is gone. With a delay of 6 the first comes
// out at 6 s and the second not before 12 s, so just one is on the lane here.
TEST_F(PlayerManagerTest, AnEnemyThatGetsThroughCostsAHeartAndDies) {
    TestLevel level(battle.content(), {{.count = 2, .delay = 6}});
    Play(level);
    gm->StartWave();
    RunSeconds(7.5f);  // the first enemy is out and has landed
    game::UnitBase& enemy = *Enemies().front();
    ASSERT_TRUE(enemy.IsActivated());
    engine::Vec3 p = enemy.transform().position();
    // A hundredth inside the left bound, so the enemy's own walk carries it across within the next
    // few frames and the normal path for getting through is used.
    enemy.transform().SetPosition({enemy._LeftBoundX + 0.01f, p.y, p.z});
    // The unit may be deleted during these frames. The Ref then turns empty, whereas the plain
    // reference `enemy` must not be touched after this point.
    engine::Ref<game::UnitBase> passed = &enemy;
    battle.engine().RunFrames(10);
    EXPECT_EQ(player->LifeCount(), 9);
    EXPECT_EQ(Label().text, "9");
    EXPECT_TRUE(!passed || passed->IsDead()) << "it died, and is deleted at the end of its frame";
    EXPECT_EQ(EnemyCountText(), "1");
}

TEST_F(PlayerManagerTest, TheLabelFlashesRedShakesAndComesBackToItsPlace) {
    engine::Vec2 home = LabelPosition();
    gm->StartWave();
    player->AddDamage(1);
    battle.engine().RunFrames(12);  // 0.2 s: the flash at its height
    EXPECT_GT(Label().color.r, 0.9f);
    EXPECT_LT(Label().color.g, 0.1f);
    battle.engine().RunFrames(6);  // shaking now
    EXPECT_NE(LabelPosition(), home);
    // More than a second after the loss the whole animation is over, and position and colour have
    // to be back exactly, not just nearly.
    battle.engine().RunFrames(kFramesPerSecond);
    EXPECT_EQ(LabelPosition(), home);
    EXPECT_EQ(Label().color, engine::Color::White());
}

// If a restart took the label's present place as its home, a loss in mid-shake would shift the
// label for good. The remembered place prevents that.
TEST_F(PlayerManagerTest, TwoQuickLossesRestartTheAnimationFromTheRememberedPlace) {
    engine::Vec2 home = LabelPosition();
    gm->StartWave();
    player->AddDamage(1);
    battle.engine().RunFrames(18);  // in the middle of the shake
    ASSERT_NE(LabelPosition(), home);
    player->AddDamage(1);
    // No frame has run since the second loss, so the reset happens within AddDamage itself.
    EXPECT_EQ(LabelPosition(), home) << "back at once before the new animation";
    battle.engine().RunFrames(kFramesPerSecond);
    EXPECT_EQ(LabelPosition(), home);
    EXPECT_EQ(Label().text, "8");
}

}  // namespace
