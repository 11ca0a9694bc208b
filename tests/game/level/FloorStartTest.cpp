// Battles begun on a floor chosen in the lobby, and the climb kept in the save: the first wave and the
// background of that floor, the start's head start, the rewards of the waves reached, and the highest
// floor stored when it is reached and never lowered.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/Preferences.h"
#include "engine/ui/Label.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/FloorProgress.h"
#include "game/economy/MoneyManager.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/FinishWindow.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/FloorMessage.h"
#include "game/level/LevelManager.h"
#include "game/level/Background.h"
#include "game/scene/FloorSO.h"
#include "game/scene/LevelSO.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using level_testing::BattleFixture;

// The battle loads over a save that already holds the climb.
class FloorStart : public BattleFixture {
protected:
    // Writes the save first and loads the battle last, because the battle reads its starting floor
    // while it loads. A value of zero or less leaves that key unset, so a test can also start from
    // an empty record.
    void Load(int reached, int chosen) {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
        if (reached > 0) game::EncryptedPrefs::SetEncryptedInt(game::FloorProgress::kReachedKey, reached);
        if (chosen > 0) game::EncryptedPrefs::SetEncryptedInt(game::FloorProgress::kChosenKey, chosen);
        BattleFixture::SetUp();
    }
    // Left empty on purpose: gtest calls it before the test body, when the save is not written
    // yet. Each test must therefore call Load first; until then gm, waves and player are null.
    void SetUp() override {}
    // Configure was handed a raw pointer to prefs, and prefs is destroyed before the battle, which
    // belongs to the base class. Unconfiguring here keeps the store from holding a dangling
    // pointer in between.
    void TearDown() override {
        BattleFixture::TearDown();
        game::EncryptedPrefs::Unconfigure();
    }

    game::BackgroundSwitcher& Switcher() { return battle.Find<game::BackgroundSwitcher>(); }
    game::LevelManager& Level() { return battle.Find<game::LevelManager>(); }
    // Takes the floor number as players see it, counted from 1, while the list counts from 0:
    // FloorOf(3) reads Floors[2]. The number is not range checked.
    const game::FloorSO& FloorOf(int number) { return *Level().CurrentLevelSO()->Floors[number - 1]; }

    // Declared before prefs so that it is destroyed after it, and the folder outlives the object
    // that uses a file in it.
    testing_support::TempDir dir{"cogwork-floor-start"};
    std::unique_ptr<engine::Preferences> prefs;
};

TEST_F(FloorStart, ABattleChosenOnFloorThreeBeginsAtItsFirstWaveWithItsBackground) {
    Load(3, 3);
    // CurrentWave counts from 0 and the label from 1. With five waves to a floor, floor 3 skips (3
    // - 1) * 5 = 10 waves, so the index is 10 and the text says 11.
    EXPECT_EQ(waves->CurrentWave(), 10);
    EXPECT_EQ(WavesText(), "Waves: 11");
    EXPECT_EQ(Switcher().FloorIndex(), 2);
    ASSERT_NE(Switcher().CurrentBackground(), nullptr);
    EXPECT_EQ(Switcher().CurrentBackground()->gameObject().name(), FloorOf(3).BackgroundPrefab->name());
    game::FloorMessage& message = *waves->_FloorMessage;
    EXPECT_TRUE(message.IsShown());
    EXPECT_EQ(message._TextFloorName->text, FloorOf(3).FloorName);
    EXPECT_EQ(message._TextCaption->text, "Level 3");
}

// The record of 4 has no say here: the start follows the chosen floor, so there are no extra
// donuts and the gears come at level 1.
TEST_F(FloorStart, ABattleOnTheFirstFloorStartsAsEver) {
    Load(4, 1);
    EXPECT_EQ(waves->CurrentWave(), 0);
    EXPECT_EQ(Switcher().FloorIndex(), 0);
    EXPECT_EQ(battle.Find<game::DonutManager>().SoftMoney(), game::DonutManager::kStartingDonuts);
    EXPECT_EQ(Level().StartGearLevel(), 1);
}

// The choice of 7 is cut to the record of 2. That is floor index 1, whose first wave is 1 * 5 + 1
// = 6.
TEST_F(FloorStart, AChoiceAboveTheFloorsReachedStartsOnTheHighestReached) {
    Load(2, 7);
    EXPECT_EQ(Switcher().FloorIndex(), 1);
    EXPECT_EQ(WavesText(), "Waves: 6");
}

TEST_F(FloorStart, AStartAboveTheFirstFloorBringsTheFloorsDonutsAndMergedGears) {
    Load(3, 3);
    const game::FloorSO& floor = FloorOf(3);
    // With a bonus of zero the sum below would equal the plain starting donuts and the check would
    // prove nothing, so the content is checked first.
    ASSERT_GT(floor.StartDonutsBonus, 0) << "the content gives the start a head start";
    EXPECT_EQ(battle.Find<game::DonutManager>().SoftMoney(),
              game::DonutManager::kStartingDonuts + floor.StartDonutsBonus);
    // The loop's check passes trivially when no gear is found, so the offers are counted and the
    // count is checked afterwards.
    int offered = 0;
    for (game::SlaveGearSpawn* gear : battle.engine().FindObjectsOfType<game::SlaveGearSpawn>()) {
        EXPECT_EQ(gear->Level(), floor.StartGearLevel);
        ++offered;
    }
    EXPECT_GT(offered, 0);
    BeatWave();
    for (game::SlaveGearSpawn* gear : battle.engine().FindObjectsOfType<game::SlaveGearSpawn>()) {
        // Gears marked as destroyed may still carry the first offers' higher level, so they are
        // left out.
        if (gear->gameObject().IsDestroyed()) continue;
        EXPECT_EQ(gear->Level(), 1) << "only the first offers come merged";
    }
}

TEST_F(FloorStart, ABoughtFirstOfferComesBackUntilTheRefillsAreSpentOrTheWaveStarts) {
    Load(3, 3);
    const game::FloorSO& floor = FloorOf(3);
    // At least two refills are needed. One is spent below, and the rest must still be there when
    // the wave starts, or the final zero could come from spending alone: with 2 the count goes 2,
    // 1, then 0 at the start of the wave.
    ASSERT_GT(floor.StartOfferRefills, 1) << "the content refills a higher floor's first offers";
    auto& choise = battle.Find<game::GearsChoise>();
    EXPECT_EQ(choise.RefillsLeft(), floor.StartOfferRefills);
    // Taking the gear off its place is what a purchase leaves behind.
    auto takeOffer = [&] {
        game::Gear* gear = choise._Place_1->PlacedGear();
        // A failed ASSERT inside a lambda returns only from the lambda; the test body goes on and
        // fails at its own check further down.
        ASSERT_NE(gear, nullptr);
        choise._Place_1->RemoveGear(gear);
        battle.engine().activeScene()->Destroy(gear->gameObject());
        // The frame lets the destruction and the refill run their course before the place is
        // looked at again.
        battle.engine().Step();
    };
    takeOffer();
    // The cast gives null both for an empty place and for a gear of another kind, so one check
    // covers both.
    auto* back = dynamic_cast<game::SlaveGearSpawn*>(choise._Place_1->PlacedGear());
    ASSERT_NE(back, nullptr) << "the offer came back";
    EXPECT_EQ(back->Level(), floor.StartGearLevel);
    EXPECT_EQ(choise.RefillsLeft(), floor.StartOfferRefills - 1);
    gm->StartWave();
    EXPECT_EQ(choise.RefillsLeft(), 0) << "the first wave ends the head start";
}

// Refills depend on the floor the battle starts on, not on the record, which is 3 here.
TEST_F(FloorStart, TheFirstFloorsOffersNeverComeBack) {
    Load(3, 1);
    EXPECT_EQ(battle.Find<game::GearsChoise>().RefillsLeft(), 0);
}

TEST_F(FloorStart, TheRewardIsReckonedFromTheWaveReached) {
    Load(3, 3);
    // The scene gets its money keeper before the battle is lost, so that it is there when the
    // reward is paid.
    auto& money = battle.engine().activeScene()->CreateObject("Money").AddComponent<game::MoneyManager>();
    BeatWave();  // wave 11
    gm->StartWave();
    // Damage equal to the whole life count takes every heart in one blow and ends the battle.
    player->AddDamage(player->LifeCount());  // lost during wave 12
    // The count includes the ten waves skipped by starting on floor 3, the one beaten and the one
    // lost: 10 + 1 + 1 = 12.
    ASSERT_EQ(completedLevels, (std::vector<int>{12}));
    // The content's level pays 50 paper clips and 5 coffee points at its base, grown to wave 12.
    int clips = game::BalanceManager::CalculateGoldCoinsRewardForWave(12, 50);
    int coffee = game::BalanceManager::CalculateDiamonsRewardForWave(12, 5);
    EXPECT_EQ(money.PapperClips(), clips);
    EXPECT_EQ(money.CoffeePoints(), coffee);
    EXPECT_EQ(gm->_CompleteWindow->_TextWavesCount->text, "Waves: 12");
}

TEST_F(FloorStart, ReachingAFloorStoresItAndALowerOneNeverLowersTheRecord) {
    Load(3, 3);
    // The five waves finish floor 3, so the battle moves on to floor 4 (index 3), one above the
    // stored record.
    for (int i = 0; i < 5; ++i) BeatWave();  // waves 11 to 15
    EXPECT_EQ(Switcher().FloorIndex(), 3);
    EXPECT_EQ(game::FloorProgress::Reached(), 4);
    // Reads the value by its literal name instead of the constant, so a renamed key, which would
    // lose the progress in existing saves, fails here.
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt("current_floor_id", 0), 4);
}

// Five waves from floor 1 lead to floor 2 (index 1). That is below the record of 6, so nothing may
// be written over it.
TEST_F(FloorStart, ABattleOnALowerFloorLeavesTheHighestReachedAlone) {
    Load(6, 1);
    for (int i = 0; i < 5; ++i) BeatWave();
    EXPECT_EQ(Switcher().FloorIndex(), 1);
    EXPECT_EQ(game::FloorProgress::Reached(), 6);
}

// The stored values as the lobby and the battle read them.
class FloorProgressTest : public ::testing::Test {
protected:
    // Sets up only the store, without a battle, so these tests see the bare rules for reading and
    // writing the two values.
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
    }
    void TearDown() override { game::EncryptedPrefs::Unconfigure(); }
    testing_support::TempDir dir{"cogwork-floor-progress"};
    std::unique_ptr<engine::Preferences> prefs;
};

TEST_F(FloorProgressTest, TheRecordOnlyRisesAndTheChoiceStaysWithinIt) {
    EXPECT_EQ(game::FloorProgress::Reached(), 1);
    EXPECT_EQ(game::FloorProgress::Chosen(), 1);
    // Reach returns true only when it raises the record: 4 beats the default of 1, while 2 does
    // not beat 4.
    EXPECT_TRUE(game::FloorProgress::Reach(4));
    EXPECT_FALSE(game::FloorProgress::Reach(2));
    EXPECT_EQ(game::FloorProgress::Reached(), 4);
    struct Case {
        int asked, stored;
    };
    // The record is 4 at this point, so 9 is cut to 4, and 0 and -5 are lifted to 1. Choose
    // returns the value it stored, and Chosen must read the same one back.
    for (Case c : {Case{3, 3}, Case{9, 4}, Case{0, 1}, Case{-5, 1}, Case{4, 4}}) {
        EXPECT_EQ(game::FloorProgress::Choose(c.asked), c.stored) << c.asked;
        EXPECT_EQ(game::FloorProgress::Chosen(), c.stored) << c.asked;
    }
}

TEST_F(FloorProgressTest, DamagedOrOutOfRangeValuesReadAsTheFirstFloor) {
    // Written past the encryption, so the read meets text it cannot decrypt and must fall back to
    // floor 1.
    prefs->SetString(game::FloorProgress::kReachedKey, "not a cipher");
    EXPECT_EQ(game::FloorProgress::Reached(), 1);
    game::EncryptedPrefs::SetEncryptedInt(game::FloorProgress::kReachedKey, -3);
    EXPECT_EQ(game::FloorProgress::Reached(), 1);
    game::EncryptedPrefs::SetEncryptedInt(game::FloorProgress::kReachedKey, 2);
    // Stored directly, because Choose would already have cut the 8 down to 2. This way the limit
    // is tested on reading.
    game::EncryptedPrefs::SetEncryptedInt(game::FloorProgress::kChosenKey, 8);
    EXPECT_EQ(game::FloorProgress::Chosen(), 2) << "a choice above the record is read as the record";
}

}  // namespace
