// The bot's first preparation in the real battle scene: what it buys, where it puts it, and that it reaches
// the game only through the pointer.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/app/AutoplayBot.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/GameManager.h"
#include "support/BattleHarness.h"

namespace {

constexpr int kFrameLimit = 60 * 150;

class AutoplayBotTest : public ::testing::Test {
protected:
    AutoplayBotTest() {
        battle.Load();
        EXPECT_TRUE(bot.Attach());
        battle.engine().SetBeforeInputHook([this] { bot.BeforeInput(); });
    }
    ~AutoplayBotTest() override { battle.engine().SetBeforeInputHook({}); }

    // Runs until the first wave starts or the bot gives up.
    void PlayFirstPreparation() {
        auto& game = battle.Find<game::GameManager>();
        for (int frame = 0; frame < kFrameLimit && !game.IsWaveStarted() && !bot.Stalled(); ++frame)
            battle.engine().Step();
    }

    std::vector<game::SlaveGear*> FieldGears() {
        std::vector<game::SlaveGear*> gears;
        for (game::GearPlace* place : battle.Find<game::GearsFieldManager>().GearPlaces)
            if (auto* gear = dynamic_cast<game::SlaveGear*>(place->PlacedGear())) gears.push_back(gear);
        return gears;
    }

    // The free field place nearest the main gear, before anything is bought.
    game::GearPlace* NearestFreePlace() {
        auto& field = battle.Find<game::GearsFieldManager>();
        engine::Vec3 centre = field._MainGear->transform().position();
        game::GearPlace* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (game::GearPlace* place : field.GearPlaces) {
            if (place->PlacedGear()) continue;
            float d = engine::Vec3::Distance(place->transform().position(), centre);
            if (d < bestDistance) {
                bestDistance = d;
                best = place;
            }
        }
        return best;
    }

    testing_support::BattleHarness battle;
    game::AutoplayBot bot{battle.engine(), nullptr};
};

TEST_F(AutoplayBotTest, BuysASpawnGearNextToTheMainGearAndStartsTheWave) {
    battle.engine().Step();  // the entry point sets the level up in the first frame
    game::GearPlace* nearest = NearestFreePlace();
    ASSERT_NE(nearest, nullptr);
    int donutsBefore = battle.Find<game::DonutManager>().SoftMoney();

    PlayFirstPreparation();

    EXPECT_TRUE(battle.Find<game::GameManager>().IsWaveStarted()) << "the start button was never pressed";
    EXPECT_NE(dynamic_cast<game::SlaveGearSpawn*>(nearest->PlacedGear()), nullptr)
        << "the first employee does not stand next to the main gear";
    EXPECT_LT(battle.Find<game::DonutManager>().SoftMoney(), donutsBefore) << "nothing was paid for";
    EXPECT_GE(bot.moves().buys, 1);
    EXPECT_EQ(bot.moves().starts, 1);
}

TEST_F(AutoplayBotTest, LeavesNoTwoEqualGearsUnmergedWhenTheWaveStarts) {
    PlayFirstPreparation();
    std::vector<game::SlaveGear*> gears = FieldGears();
    ASSERT_FALSE(gears.empty());
    for (game::SlaveGear* a : gears)
        for (game::SlaveGear* b : gears)
            if (a != b) {
                EXPECT_FALSE(a->CheckCanMerge(*b)) << "two equal gears of level " << a->Level() << " stay apart";
            }
}

TEST_F(AutoplayBotTest, StartsTheWaveOnlyThroughTheButtonOnScreen) {
    auto& game = battle.Find<game::GameManager>();
    ASSERT_NE(game._StartButton, nullptr);
    // A button that ignores presses: a bot that went round the screen would still start the wave.
    game._StartButton->GetComponent<engine::Button>()->interactable = false;
    PlayFirstPreparation();
    EXPECT_FALSE(game.IsWaveStarted());
    EXPECT_TRUE(game.CheckRedyForBattle()) << "the bot bought and placed its gears all the same";
    EXPECT_EQ(bot.moves().starts, game::AutoplayBot::kMaxStartTaps);
    EXPECT_TRUE(bot.Stalled());
}

}  // namespace
