// Dropping a driven gear on another of its kind and level: which pairs merge, into what, and who pays.
#include <gtest/gtest.h>

#include "GearEconomyFixture.h"

using gears_testing::GearEconomy;
using gears_testing::LevelledSpawn;
using gears_testing::LevelledTrans;

namespace {

// Each test sets up gears on field places or offer slots, drops one on another and compares level,
// label, recorded cost, places and donuts afterwards. The tables run all their rows in one scene,
// so a row must remove the gears it leaves before the next row fills the same places.
class GearMerge : public GearEconomy {
protected:
    // Drops `dropped` on `keeper` and reports whether it merged, checking what each side must show.
    bool DropOn(game::SlaveGear& dropped, game::SlaveGear& keeper, engine::Vec2 miss = {0, 0}) {
        // A merge consumes the dropped gear, so this reference going null is the sign that it
        // happened. When the result is true, `dropped` refers to a destroyed object and the caller
        // must not touch it again.
        engine::Ref<game::SlaveGear> alive(&dropped);
        Drag(dropped, Pos(keeper) + miss);
        // Gives a refused gear time to slide back, so callers can check its place straight away.
        Settle();
        return alive.Get() == nullptr;
    }
};

TEST_F(GearMerge, SpawnGearsOfOneEmployeeAndLevelMergeOneLevelUpToNine) {
    struct Case {
        const char* keeperUnit;
        int keeperLevel;
        const char* droppedUnit;
        int droppedLevel;
        bool merges;
    };
    // Equal pairs go up one level, with 8 and 8 reaching the top at 9. The refusals differ from a
    // valid pair in one respect: another employee, a pair already at 9, or levels 2 and 3.
    const Case cases[] = {
        {"Clerk", 3, "Clerk", 3, true},   {"Clerk", 1, "Clerk", 1, true},  {"Clerk", 8, "Clerk", 8, true},
        {"Clerk", 3, "Intern", 3, false}, {"Clerk", 9, "Clerk", 9, false}, {"Clerk", 2, "Clerk", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keeperUnit) + " " + std::to_string(c.keeperLevel) + " <- " + c.droppedUnit + " " +
                     std::to_string(c.droppedLevel));
        LevelledSpawn& keeper = FieldSpawn(2, c.keeperUnit, c.keeperLevel);
        LevelledSpawn& dropped = FieldSpawn(4, c.droppedUnit, c.droppedLevel);
        // Summed before the drop, because after a merge the dropped gear can no longer be asked
        // for its share.
        int recorded = keeper.GetBuyedCost() + dropped.GetBuyedCost();
        int donutsBefore = donuts->SoftMoney();
        bool merged = DropOn(dropped, keeper);
        EXPECT_EQ(merged, c.merges);
        EXPECT_EQ(donuts->SoftMoney(), donutsBefore) << "merging field gears is free";
        if (c.merges) {
            EXPECT_EQ(keeper.Level(), c.keeperLevel + 1);
            EXPECT_EQ(keeper._TextLevel->text, "x" + std::to_string(c.keeperLevel + 1));
            // The expected colour comes from the game's own function, so this shows only that the
            // merge refreshed the sprite. The next test pins an actual colour.
            EXPECT_EQ(keeper._SpriteColorGrade->color, game::SlaveGear::ColorGradeOf(c.keeperLevel + 1));
            EXPECT_EQ(keeper.GetBuyedCost(), recorded);
            EXPECT_EQ(fieldPlaces[4]->PlacedGear(), nullptr);
            EXPECT_EQ(keeper.Place(), fieldPlaces[2]);
        } else {
            EXPECT_EQ(keeper.Level(), c.keeperLevel);
            EXPECT_EQ(dropped.Level(), c.droppedLevel);
            EXPECT_EQ(dropped.Place(), fieldPlaces[4]) << "the keeper's place is taken, so it goes back";
            // Only a refused gear is still there to destroy; a merged one went with the drop.
            scene->Destroy(dropped.gameObject());
        }
        scene->Destroy(keeper.gameObject());
        // Gives the destroyed gears a frame to go before the next row uses places 2 and 4 again.
        e.Step();
    }
}

TEST_F(GearMerge, LevelThreeAndThreeMakeARedFour) {
    LevelledSpawn& keeper = FieldSpawn(2, "Clerk", 3);
    LevelledSpawn& dropped = FieldSpawn(4, "Clerk", 3);
    ASSERT_TRUE(DropOn(dropped, keeper));
    EXPECT_EQ(keeper._SpriteColorGrade->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(keeper._TextLevel->text, "x4");
    // Two Clerks at 12 each. The recorded cost is the plain sum of both gears, and their being
    // level 3 adds nothing to it.
    EXPECT_EQ(keeper.GetBuyedCost(), 24);
}

TEST_F(GearMerge, TransmittersDoubleUpToEight) {
    struct Case {
        int keeperLevel;
        int droppedLevel;
        int result;  // 0: no merge
    };
    // Transmitters add their equal levels, so 4 and 4 make 8. A pair at 8 is at the top, and 1
    // with 2 is refused because the levels differ.
    const Case cases[] = {{1, 1, 2}, {2, 2, 4}, {4, 4, 8}, {8, 8, 0}, {1, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keeperLevel) + " <- " + std::to_string(c.droppedLevel));
        LevelledTrans& keeper = FieldTrans(2, c.keeperLevel);
        LevelledTrans& dropped = FieldTrans(4, c.droppedLevel);
        EXPECT_EQ(keeper._TextLevel->text, std::to_string(c.keeperLevel));
        bool merged = DropOn(dropped, keeper);
        EXPECT_EQ(merged, c.result != 0);
        // A refused drop must leave the keeper at its own level, so that level stands in for the
        // result when the row has none.
        int level = c.result ? c.result : c.keeperLevel;
        EXPECT_EQ(keeper.Level(), level);
        EXPECT_EQ(keeper._TextLevel->text, std::to_string(level));
        if (c.result) {
            // Two transmitters at 10 each, whatever their level.
            EXPECT_EQ(keeper.GetBuyedCost(), 20);
            // The shown factor grows by 0.005 a level here: level 2 gives 1.01, level 4 gives 1.02
            // and level 8 gives 1.04. The dropped gear is gone by now and earlier rows have been
            // cleared, so only the keeper counts.
            EXPECT_EQ(field->_TextCoeficient->text, c.result == 8 ? "x1.04" : c.result == 4 ? "x1.02" : "x1.01");
        } else {
            scene->Destroy(dropped.gameObject());
        }
        scene->Destroy(keeper.gameObject());
        e.Step();
    }
}

TEST_F(GearMerge, DifferentKindsNeverMerge) {
    LevelledSpawn& keeper = FieldSpawn(2);
    LevelledTrans& dropped = FieldTrans(4);
    EXPECT_FALSE(DropOn(dropped, keeper));
    EXPECT_EQ(keeper.Level(), 1);
}

TEST_F(GearMerge, OnlyCloserThanTwoTenths) {
    LevelledSpawn& keeper = FieldSpawn(2);
    LevelledSpawn& dropped = FieldSpawn(4);
    // A miss of 0.25 is too far to merge, yet still within the 0.3 at which a gear lands on an
    // empty place. The keeper occupies that place, so the gear goes home, and the second drop
    // starts from the same position.
    EXPECT_FALSE(DropOn(dropped, keeper, {0.25f, 0}));
    EXPECT_EQ(dropped.Place(), fieldPlaces[4]);
    EXPECT_TRUE(DropOn(dropped, keeper, {0.15f, 0}));
    EXPECT_EQ(keeper.Level(), 2);
}

TEST_F(GearMerge, UnboughtOfferMergesOnlyWhenItsPriceIsPaid) {
    struct Case {
        int surcharge;
        int donuts;
        bool merges;
    };
    // The price is 12 plus the surcharge. Both prices are tried with exactly enough donuts and
    // with one too few: with a surcharge of 3, 15 merges and 14 does not.
    const Case cases[] = {{0, 12, true}, {3, 15, true}, {0, 11, false}, {3, 14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("surcharge " + std::to_string(c.surcharge) + ", donuts " + std::to_string(c.donuts));
        // The keeper is set up without a surcharge so that its recorded cost is 12. The surcharge
        // then applies only to the offer, which makes the 24 below the same in both merging rows.
        offers->GearCostAdd = 0;
        LevelledSpawn& keeper = FieldSpawn(2, "Clerk");
        offers->GearCostAdd = c.surcharge;
        LevelledSpawn& offer = OfferSpawn(1, "Clerk");
        // Set after both gears exist, so the balance compared below is exactly the row's amount.
        SetDonuts(c.donuts);
        bool merged = DropOn(offer, keeper);
        EXPECT_EQ(merged, c.merges);
        if (c.merges) {
            EXPECT_EQ(donuts->SoftMoney(), c.donuts - 12 - c.surcharge);
            EXPECT_EQ(keeper.Level(), 2);
            EXPECT_EQ(keeper.GetBuyedCost(), 24) << "the offer adds its base cost, not the price paid";
            EXPECT_EQ(offerPlaces[1]->PlacedGear(), nullptr);
        } else {
            EXPECT_EQ(donuts->SoftMoney(), c.donuts) << "nothing is spent";
            EXPECT_EQ(keeper.Level(), 1);
            EXPECT_EQ(offer.Place(), offerPlaces[1]);
            EXPECT_EQ(offerPlaces[1]->PlacedGear(), &offer);
            // The refused offer still fills its slot, and the next row needs that slot for a new
            // one.
            offers->TryDestroyPlaced(offerPlaces[1]);
        }
        scene->Destroy(keeper.gameObject());
        e.Step();
    }
}

TEST_F(GearMerge, FieldGearDroppedOnAWaitingOfferLevelsTheOfferUp) {
    LevelledSpawn& fieldGear = FieldSpawn(2, "Clerk");
    LevelledSpawn& offer = OfferSpawn(1, "Clerk");
    int before = donuts->SoftMoney();
    // The roles are reversed here: the gear already paid for is consumed and frees its field
    // place, while the offer gains the level without being bought.
    EXPECT_TRUE(DropOn(fieldGear, offer));
    EXPECT_EQ(offer.Level(), 2);
    EXPECT_EQ(offer.Place(), offerPlaces[1]) << "still on the bar, still to be bought";
    EXPECT_EQ(offerPlaces[1]->PlacedGear(), &offer);
    EXPECT_EQ(fieldPlaces[2]->PlacedGear(), nullptr);
    EXPECT_EQ(donuts->SoftMoney(), before);
}

}  // namespace
