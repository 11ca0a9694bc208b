// A lost heart is seen at once in the real battle scene: the heart punches, the lane's left edge flashes
// red and clears again, and a boss wave says what a boss that gets through costs.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/BossMessage.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using level_testing::BattleFixture;
using level_testing::TestLevel;

class LostHeartSignsTest : public BattleFixture {};

TEST_F(LostHeartSignsTest, ALostHeartFlashesTheLaneEdgeAndPunchesTheHeart) {
    ASSERT_NE(player->_LaneEdgeFlash, nullptr);
    ASSERT_NE(player->_HeartIcon, nullptr);
    EXPECT_EQ(player->_LaneEdgeFlash->color.a, 0) << "clear until a loss";
    gm->StartWave();
    player->AddDamage(1);
    float brightest = 0, biggest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        battle.engine().Step();
        brightest = std::max(brightest, player->_LaneEdgeFlash->color.a);
        biggest = std::max(biggest, player->_HeartIcon->localScale().x);
    }
    EXPECT_GT(brightest, 0.4f);
    EXPECT_GT(biggest, 1.1f);
    RunSeconds(2);
    EXPECT_EQ(player->_LaneEdgeFlash->color.a, 0) << "clear again";
    EXPECT_FLOAT_EQ(player->_HeartIcon->localScale().x, 1);
}

TEST_F(LostHeartSignsTest, TheBossAnnouncementWarnsThatABossCostsAllTheHearts) {
    TestLevel level(battle.content(), {{.count = 1}, {.count = 1, .kinds = {"audit"}, .boss = true}});
    Play(level);
    BeatWave();
    game::BossMessage& boss = *waves->_BossMessage;
    ASSERT_TRUE(boss.IsShown());
    bool warned = false;
    for (engine::Label* label : boss._Vis->GetComponentsInChildren<engine::Label>(true))
        warned = warned || label->text == game::BossMessage::kWarning;
    EXPECT_TRUE(warned);
}

}  // namespace
