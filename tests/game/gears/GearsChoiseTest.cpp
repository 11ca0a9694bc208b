// The offer bar: what each wave offers on its three places, the squad the lobby chose, the surcharge.
#include <gtest/gtest.h>

#include <limits>

#include "GearEconomyFixture.h"
#include "game/economy/BalanceManager.h"

using gears_testing::GearEconomy;
using gears_testing::LevelledSpawn;
using gears_testing::LevelledTrans;

namespace {

// Tests build a wave from up to three gear descriptions, show it on the bar and read back what the
// slots hold as plain names. Showing a wave fills the slots, starting a wave empties them, and
// completing one raises the surcharge for the offers shown after it.
class Offers : public GearEconomy {
protected:
    // A null argument means that slot offers nothing.
    game::LevelWaveSO Wave(const game::GearSO* a, const game::GearSO* b, const game::GearSO* c) const {
        game::LevelWaveSO wave;
        wave.Gear1 = a;
        wave.Gear2 = b;
        wave.Gear3 = c;
        return wave;
    }
    // The squad gear names no employee of its own, so what a slot offers depends on the saved
    // squad and on the slot's default.
    game::LevelWaveSO SquadWave() const { return Wave(&squadGear, &squadGear, &squadGear); }

    // What slot i offers: an employee's name, "transmitter" or "" for nothing.
    std::string Offered(int slot) const {
        // Slots count from 0 here. An empty slot gives null, which fails both casts and ends at
        // the last return, as does a gear of neither kind.
        game::Gear* gear = offerPlaces[static_cast<std::size_t>(slot)]->PlacedGear();
        if (auto* spawn = dynamic_cast<game::SlaveGearSpawn*>(gear)) return spawn->UnitSO()->ItemName;
        if (dynamic_cast<game::SlaveGearTrans*>(gear)) return "transmitter";
        return "";
    }
    void ClearBar() {
        // Goes through the bar so that the slots are released too, then steps once so the gears
        // are gone before a test counts them.
        for (game::GearPlaceChoise* place : offerPlaces) offers->TryDestroyPlaced(place);
        e.Step();
    }
};

TEST_F(Offers, FreshSquadOffersTheFirstEmployeeTwiceAndATransmitterThird) {
    game::LevelWaveSO wave = SquadWave();
    offers->ShowGearsChoise(&wave);
    EXPECT_EQ(Offered(0), "Clerk");
    EXPECT_EQ(Offered(1), "Clerk");
    EXPECT_EQ(Offered(2), "transmitter");
    // The transmitter's base price of 10, as no wave has been completed yet.
    EXPECT_EQ(offerPlaces[2]->_TextCost->text, "10");
}

// One row: the three saved names, and what the slots must then offer in the words Offered() uses.
struct SquadCase {
    const char* keys[3];  // nullptr: never written
    const char* offered[3];
};

class Squad : public Offers, public ::testing::WithParamInterface<SquadCase> {
protected:
    // The names have to be saved before the bar is initialised, because it reads the squad only
    // once.
    void SetUpSquad() override {
        const char* names[] = {game::GearsChoise::_KeyPlace1, game::GearsChoise::_KeyPlace2,
                               game::GearsChoise::_KeyPlace3};
        for (int i = 0; i < 3; ++i)
            if (GetParam().keys[i]) game::EncryptedPrefs::SetEncryptedString(names[i], GetParam().keys[i]);
    }
};

TEST_P(Squad, EachSlotOffersItsSquadEmployeeOrATransmitter) {
    game::LevelWaveSO wave = SquadWave();
    offers->ShowGearsChoise(&wave);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Offered(i), GetParam().offered[i]) << "slot " << i + 1;
}

// The last row saves only the second name, which shows that the slots are resolved separately: the
// first and third keep their defaults.
INSTANTIATE_TEST_SUITE_P(Keys, Squad,
                         ::testing::Values(SquadCase{{"Intern", "Manager", "Clerk"}, {"Intern", "Manager", "Clerk"}},
                                           // Names no employee has fall back to the slot's default; an empty squad once
                                           // left the battle with no spawn gear to offer, stuck before its first wave.
                                           SquadCase{{"Gone", "", "None"}, {"Clerk", "Clerk", "transmitter"}},
                                           SquadCase{{nullptr, "Intern", nullptr},
                                                     {"Clerk", "Intern", "transmitter"}}));

class DuplicateNames : public Offers {
protected:
    // Adds a second employee called Clerk behind the existing ones. Its price of 99 makes it easy
    // to tell from the first Clerk at 12, and the third slot is set to the shared name to force a
    // lookup.
    void SetUpSquad() override {
        auto twin = std::make_unique<game::PlayerUnitSO>();
        twin->Id = "clerk_twin";
        twin->ItemName = "Clerk";
        twin->Cost = 99;
        units.push_back(std::move(twin));
        game::EncryptedPrefs::SetEncryptedString(game::GearsChoise::_KeyPlace3, "Clerk");
    }
};

TEST_F(DuplicateNames, TheFirstEmployeeOfANameIsTheOneOffered) {
    game::LevelWaveSO wave = SquadWave();
    offers->ShowGearsChoise(&wave);
    EXPECT_EQ(offers->GetUnitByName("Clerk"), &Unit("Clerk"));
    // The lookup above shows which employee the name finds; this shows that the offer on the bar
    // was built from the same one.
    EXPECT_EQ(OfferedOn<LevelledSpawn>(2).GetCost(), 12);
}

TEST_F(Offers, EachKindOfOfferAndEmptySlots) {
    game::GearSO plain;  // neither kind: offers nothing
    game::GearSpawnSO intern;
    intern.Unit = &Unit("Intern");
    game::LevelWaveSO wave = Wave(&intern, nullptr, &transmitterSO);
    offers->ShowGearsChoise(&wave);
    EXPECT_EQ(Offered(0), "Intern") << "a gear naming its own employee ignores the squad";
    EXPECT_EQ(Offered(1), "");
    EXPECT_FALSE(Shown(offerPlaces[1]->_TextCost));
    EXPECT_EQ(Offered(2), "transmitter");
    // Without this the first wave's gears would still be in the scene for the count at the end.
    ClearBar();
    wave = Wave(&plain, nullptr, nullptr);
    offers->ShowGearsChoise(&wave);
    EXPECT_EQ(Offered(0), "");
    // Counting the whole scene also catches a gear that was created but never put on a slot.
    EXPECT_EQ(scene->FindObjectsOfType<game::SlaveGear>(true).size(), 0u);
}

TEST_F(Offers, WaveStartTakesTheUnboughtOffersAndHidesTheBar) {
    game::LevelWaveSO wave = SquadWave();
    offers->ShowGearsChoise(&wave);
    LevelledSpawn& bought = BuyOnto(OfferedOn<LevelledSpawn>(0), 2);
    // Taken while the gear still exists, so that its destruction can be seen after the wave
    // starts.
    engine::Ref<game::Gear> unbought(offerPlaces[1]->PlacedGear());
    gameManager->StartWave();
    // The slots must be empty as soon as the wave starts, while the gear itself is only checked
    // after a step.
    for (game::GearPlaceChoise* place : offerPlaces) EXPECT_EQ(place->PlacedGear(), nullptr);
    EXPECT_FALSE(offers->gameObject().activeSelf());
    e.Step();
    EXPECT_EQ(unbought.Get(), nullptr);
    EXPECT_EQ(fieldPlaces[2]->PlacedGear(), &bought) << "a bought gear stays";
    gameManager->CompleteWave(false, 0);
    // The middle slot had an offer with a price in the first wave and has none now, so a label
    // that was not reset would show.
    game::LevelWaveSO next = Wave(&squadGear, nullptr, &squadGear);
    offers->ShowGearsChoise(&next);
    EXPECT_TRUE(offers->gameObject().activeSelf());
    EXPECT_EQ(Offered(0), "Clerk");
    EXPECT_EQ(Offered(1), "");
    EXPECT_FALSE(Shown(offerPlaces[1]->_TextCost)) << "no old price on a place left empty";
}

TEST_F(Offers, EveryCompletedWaveAddsItsSurchargeToLaterPricesOnly) {
    game::LevelWaveSO wave = SquadWave();
    LevelledSpawn& early = FieldSpawn(2);
    int expected = 0;
    for (int count : {0, 1, 5, 6, 10, 11, 30}) {
        SCOPED_TRACE("wave count " + std::to_string(count));
        // Starting the wave also takes away the offers shown in the previous round, so the slots
        // are free for the new ones.
        gameManager->StartWave();
        gameManager->CompleteWave(false, count);
        // Surcharges add up over the waves: after counts 0, 1 and 5 the total is 3, so a Clerk
        // costs 15 and a transmitter 13.
        expected += game::BalanceManager::CalculateAddGearsCost(count);
        EXPECT_EQ(offers->GearCostAdd, expected);
        offers->ShowGearsChoise(&wave);
        EXPECT_EQ(offerPlaces[0]->_TextCost->text, std::to_string(12 + expected));
        EXPECT_EQ(offerPlaces[2]->_TextCost->text, std::to_string(10 + expected));
        EXPECT_EQ(early.GetBuyedCost(), 12) << "gears on the field keep their refund";
    }
    // The loop takes its expected values from the game's own formula, so this fixed sum of 26 is
    // what pins the formula's results for these counts.
    EXPECT_EQ(expected, 1 + 1 + 1 + 2 + 2 + 3 + 16);
}

// Hundreds of waves in, the geometric surcharge outgrows the int range; prices must stop at the top,
// never wrap round to negative (free) gears.
TEST_F(Offers, SurchargeAndPricesSaturateInsteadOfWrapping) {
    game::LevelWaveSO wave = SquadWave();
    for (int count = 0; count < 400; ++count) {
        gameManager->StartWave();
        gameManager->CompleteWave(false, count);
    }
    EXPECT_EQ(offers->GearCostAdd, std::numeric_limits<int>::max());
    offers->ShowGearsChoise(&wave);
    // The Clerk's 12 is added to a surcharge already at the limit, so the addition that makes the
    // price has to stop there as well.
    EXPECT_EQ(offerPlaces[0]->_TextCost->text, std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(Offers, SecondInitChangesNothing) {
    // Written after the bar has read its squad, so a second reading would turn the first slot's
    // Clerk into a Manager.
    game::EncryptedPrefs::SetEncryptedString(game::GearsChoise::_KeyPlace1, "Manager");
    offers->Init();
    EXPECT_EQ(offers->SquadUnit(1), &Unit("Clerk")) << "the squad is read once";
    gameManager->CompleteWave(false, 0);
    // One completed wave with count 0 adds 1. A listener registered twice would add it twice and
    // give 2.
    EXPECT_EQ(offers->GearCostAdd, 1) << "still one listener";
}

}  // namespace
