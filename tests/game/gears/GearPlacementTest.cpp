// Picking up, dragging and dropping driven gears: where a drop lands, what it costs, and selling.
#include <gtest/gtest.h>

#include "GearEconomyFixture.h"
#include "game/gears/VisitedGears.h"

using gears_testing::GearEconomy;
using gears_testing::LevelledSpawn;

namespace {

// Drag does a whole pick-up and drop. HoldOver stops with the gear still in hand, so a test can
// look at the state in mid-drag, and Release then ends it.
class GearPlacement : public GearEconomy {};

TEST_F(GearPlacement, DropLandsOnAnEmptyPlaceOnlyWhenCloserThanThreeTenths) {
    struct Case {
        float offset;
        bool lands;
    };
    // The limit itself is excluded: 0.29 lands and 0.3 does not.
    const Case cases[] = {{0.0f, true}, {0.1f, true}, {0.29f, true}, {0.3f, false}, {0.45f, false}};
    LevelledSpawn& gear = FieldSpawn(1);
    game::GearPlace* home = fieldPlaces[1];
    game::GearPlace* target = fieldPlaces[3];
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        engine::Vec2 at = Pos(*target) + engine::Vec2{0, c.offset};
        Drag(gear, at);
        Settle();
        game::GearPlace* expected = c.lands ? target : home;
        EXPECT_EQ(gear.Place(), expected);
        EXPECT_EQ(expected->PlacedGear(), &gear);
        // The place that did not get the gear must be empty, or two places would claim the same
        // gear.
        EXPECT_EQ((c.lands ? home : target)->PlacedGear(), nullptr);
        EXPECT_TRUE(gear.Placed());
        engine::Vec3 p = gear.transform().position();
        EXPECT_NEAR(p.x, Pos(*expected).x, 1e-4f);
        EXPECT_NEAR(p.y, Pos(*expected).y, 1e-4f);
        EXPECT_NEAR(p.z, -0.01f, 1e-6f) << "a placed gear sits just in front of its place";
        if (c.lands) {
            // One gear serves all rows, so after landing it is taken back to its first place. The
            // assertion stops the test if that fails, since later rows would start from the wrong
            // place.
            Drag(gear, Pos(*home));
            Settle();
            ASSERT_EQ(gear.Place(), home);
        }
    }
}

// Two empty places exactly as far from the drop: the one the query returns first, i.e. made first.
class EqualDistance : public GearEconomy, public ::testing::WithParamInterface<bool> {
protected:
    // The last two places lie 0.25 to either side of the drop at the origin, both within reach,
    // while the gear's own start at -1.4 is out of it. The parameter swaps which of the two is
    // made first, so a choice made by position instead of order would fail one of the runs.
    std::vector<engine::Vec2> FieldPlaces() const override {
        if (GetParam()) return {{-1.4f, 0}, {-0.25f, 0}, {0.25f, 0}};
        return {{-1.4f, 0}, {0.25f, 0}, {-0.25f, 0}};
    }
};

TEST_P(EqualDistance, FirstPlaceInQueryOrderWins) {
    LevelledSpawn& gear = FieldSpawn(0);
    DropAt(gear, {0, 0});
    // The choice is already visible here, before the gear has been given time to settle.
    EXPECT_EQ(gear.Place(), fieldPlaces[1]);
    Settle();
    EXPECT_EQ(fieldPlaces[1]->PlacedGear(), &gear);
    EXPECT_EQ(fieldPlaces[2]->PlacedGear(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, EqualDistance, ::testing::Bool());

TEST_F(GearPlacement, DropOnAnOccupiedPlaceOrOnNothingSlidesBack) {
    LevelledSpawn& mover = FieldSpawn(1, "Clerk");
    LevelledSpawn& other = FieldSpawn(3, "Intern");
    // The first drop hits a place held by another employee's gear, so it can neither land nor
    // merge. The second is on a spot with no free place in reach.
    for (engine::Vec2 at : {Pos(other), engine::Vec2{0.35f, 1.5f}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        Drag(mover, at);
        Settle();
        EXPECT_EQ(mover.Place(), fieldPlaces[1]);
        EXPECT_EQ(fieldPlaces[1]->PlacedGear(), &mover);
        EXPECT_EQ(other.Place(), fieldPlaces[3]);
        EXPECT_EQ(mover.Level(), 1);
        EXPECT_EQ(other.Level(), 1);
    }
}

TEST_F(GearPlacement, ReleasedOverItsOwnPlaceItStaysAndTurnsAgain) {
    LevelledSpawn& gear = FieldSpawn(2);
    int donutsBefore = donuts->SoftMoney();
    HoldOver(gear, Pos(*fieldPlaces[2]) + engine::Vec2{0.05f, 0});
    EXPECT_FALSE(gear.Placed()) << "held, it does not turn";
    Release(Pos(*fieldPlaces[2]));
    Settle();
    EXPECT_EQ(gear.Place(), fieldPlaces[2]);
    EXPECT_TRUE(gear.Placed());
    EXPECT_EQ(donuts->SoftMoney(), donutsBefore) << "a move on the field costs nothing";
}

TEST_F(GearPlacement, GearPickedUpDuringAWaveGetsNoTicksUntilItHasLandedAgain) {
    LevelledSpawn& touched = FieldSpawn(2);
    LevelledSpawn& neighbour = FieldSpawn(3);
    // The rest of the test depends on this one link between the gears on places 2 and 3.
    ASSERT_EQ(touched.NearSlavesGears().size(), 1u);
    gameManager->StartWave();
    HoldOver(neighbour, Pos(*fieldPlaces[3]));
    EXPECT_TRUE(touched.NearSlavesGears().empty()) << "the held gear left its neighbour's list";
    // The set collects the gears a step reaches, so its size shows how far the step spread: 1 is
    // the touched gear alone, 2 includes the neighbour. A new set is used for the second step so
    // that the counts stay separate.
    game::VisitedGears held;
    // Steps the gear directly instead of waiting for the main gear to tick it.
    touched.RotateOneTooth(true, held, 0);
    EXPECT_EQ(held.size(), 1u);
    Release(Pos(*fieldPlaces[3]));
    RunSeconds(1);  // the slide, and the touched gear's own step
    game::VisitedGears landed;
    touched.RotateOneTooth(true, landed, 0);
    EXPECT_EQ(landed.size(), 2u);
}

// ---- Buying

TEST_F(GearPlacement, OfferIsBoughtWhenTheDonutsCoverItsPriceWithTheSurcharge) {
    struct Case {
        int surcharge;
        int donuts;
        bool bought;
    };
    // Exactly the price is enough and one donut less is not, with and without the surcharge. The
    // row with 40 shows that only the price is taken, leaving 28.
    const Case cases[] = {{0, 12, true}, {0, 11, false}, {3, 15, true}, {3, 14, false}, {0, 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("surcharge " + std::to_string(c.surcharge) + ", donuts " + std::to_string(c.donuts));
        // Set before the offer is made, because the label checked below must already include it.
        offers->GearCostAdd = c.surcharge;
        LevelledSpawn& offer = OfferSpawn(1, "Clerk");
        SetDonuts(c.donuts);
        // Kept separately because a bought offer no longer points to its slot.
        game::GearPlaceChoise* slot = offerPlaces[1];
        EXPECT_TRUE(Shown(slot->_TextCost));
        EXPECT_EQ(slot->_TextCost->text, std::to_string(12 + c.surcharge));
        EXPECT_EQ(slot->_TextCost->color, c.bought ? engine::Color::Green() : engine::Color::Red());
        Drag(offer, Pos(*fieldPlaces[2]));
        Settle();
        if (c.bought) {
            EXPECT_EQ(offer.Place(), fieldPlaces[2]);
            EXPECT_EQ(slot->PlacedGear(), nullptr);
            EXPECT_EQ(donuts->SoftMoney(), c.donuts - 12 - c.surcharge);
            // With a surcharge of 3 the gear records 15. This differs from merging an offer into a
            // field gear, which adds only the base 12.
            EXPECT_EQ(offer.GetBuyedCost(), 12 + c.surcharge) << "the refund is the price paid";
            EXPECT_FALSE(Shown(slot->_TextCost)) << "an empty offer place shows no price";
            // Frees field place 2 for the next row; a refused offer is cleared from its slot
            // instead.
            scene->Destroy(offer.gameObject());
        } else {
            EXPECT_EQ(offer.Place(), slot);
            EXPECT_EQ(slot->PlacedGear(), &offer);
            EXPECT_EQ(fieldPlaces[2]->PlacedGear(), nullptr);
            EXPECT_EQ(donuts->SoftMoney(), c.donuts);
            EXPECT_EQ(slot->_TextCost->color, engine::Color::Red());
            offers->TryDestroyPlaced(slot);
        }
        e.Step();
    }
}

TEST_F(GearPlacement, PriceTurnsGreenAndRedAsTheDonutsChange) {
    OfferSpawn(0, "Intern");  // 10
    engine::Label* price = offerPlaces[0]->_TextCost;
    // Starts one short, reaches the price exactly and then falls below it, so the label has to
    // follow the balance both ways while the same offer stays in place.
    for (auto [amount, colour] : {std::pair{9, engine::Color::Red()}, std::pair{10, engine::Color::Green()},
                                  std::pair{3, engine::Color::Red()}}) {
        SetDonuts(amount);
        EXPECT_EQ(price->color, colour) << amount;
    }
}

TEST_F(GearPlacement, OfferDroppedOnTheBucketGoesBackUnpaid) {
    LevelledSpawn& offer = OfferSpawn(0);
    int before = donuts->SoftMoney();
    Drag(offer, kBucketAt);
    // Waits as long as the selling test does before it reads the balance, so a refund that came
    // late would still be noticed.
    RunSeconds(2);
    EXPECT_FALSE(offer.gameObject().IsDestroyed());
    EXPECT_EQ(offer.Place(), offerPlaces[0]);
    EXPECT_EQ(donuts->SoftMoney(), before);
}

// ---- Selling

TEST_F(GearPlacement, BucketRefundsExactlyTheRecordedCostItShowedWhileHovering) {
    LevelledSpawn& keeper = FieldSpawn(2, "Clerk");
    LevelledSpawn& dropped = FieldSpawn(4, "Clerk");
    // Merging first gives the keeper a recorded cost of 12 + 12 = 24, which tells a refund of the
    // recorded sum apart from a refund of one Clerk's price.
    Drag(dropped, Pos(keeper));
    Settle();
    ASSERT_EQ(keeper.Level(), 2);
    ASSERT_EQ(keeper.GetBuyedCost(), 24);
    int before = donuts->SoftMoney();
    EXPECT_FALSE(Shown(bucket->_TextCost));
    HoldOver(keeper, kBucketAt + engine::Vec2{0.45f, 0});
    EXPECT_TRUE(Shown(bucket->_TextCost)) << "within 0.5 of the bucket";
    EXPECT_EQ(bucket->_TextCost->text, "24");
    // Taken before the release, since the sale destroys the gear and `keeper` must not be used
    // after it.
    engine::Ref<LevelledSpawn> sold(&keeper);
    Release(kBucketAt);
    EXPECT_EQ(sold.Get(), nullptr) << "sold gears go";
    EXPECT_EQ(fieldPlaces[2]->PlacedGear(), nullptr);
    // Leaves time for the refund to reach the balance and for the label to go.
    RunSeconds(2);
    EXPECT_EQ(donuts->SoftMoney(), before + 24);
    EXPECT_FALSE(Shown(bucket->_TextCost));
}

TEST_F(GearPlacement, BucketLabelOnlyWhileADrivenGearIsWithinHalfAUnit) {
    LevelledSpawn& gear = FieldSpawn(4);
    // At 0.9 the gear is held outside the 0.5 range, so being dragged is not enough to bring up
    // the label.
    HoldOver(gear, kBucketAt + engine::Vec2{0, 0.9f});
    EXPECT_FALSE(Shown(bucket->_TextCost));
    Release(Pos(*fieldPlaces[4]));
    Settle();
    EXPECT_FALSE(Shown(bucket->_TextCost));
}

TEST_F(GearPlacement, HiddenBucketIsNoTarget) {
    LevelledSpawn& gear = FieldSpawn(4);
    int before = donuts->SoftMoney();
    // The same drop on a visible bucket would sell the gear, so the inactive object is the only
    // thing that keeps it here.
    bucketObj->SetActive(false);
    Drag(gear, kBucketAt);
    RunSeconds(2);
    EXPECT_FALSE(gear.gameObject().IsDestroyed());
    EXPECT_EQ(gear.Place(), fieldPlaces[4]);
    EXPECT_EQ(donuts->SoftMoney(), before);
}

}  // namespace
