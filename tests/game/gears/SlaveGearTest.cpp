/*
 * Checks how gears find their neighbours and pass a one-tooth step along. A test adds gears to the
 * field, lets Settle bring them onto their places, then turns one with RotateOneTooth. The step
 * spreads from that gear through the neighbour lists, and a VisitedGears made for the step records
 * in order who has turned. Target angles change at once, but the rotor needs time, so tests run
 * the clock before reading it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GearFieldFixture.h"

using gears_testing::FreeGear;
using gears_testing::GearField;

namespace {

// Gears 0.64 apart mesh (their colliders reach into each other's 0.4 circle); 1.28 apart they do not.
constexpr float kMeshSpacing = 0.64f;

// Maps an angle into -180 to 180, so that whole turns drop out of a comparison: 315 against -45
// differs by 360, which becomes 0.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

TEST_F(GearField, NeighboursMeshBothWaysAndNotWithGearsFurtherAway) {
    FreeGear& a = AddPlacedGear({0, 0});
    FreeGear& b = AddPlacedGear({kMeshSpacing, 0});
    FreeGear& c = AddPlacedGear({2 * kMeshSpacing, 0});
    Settle();
    ASSERT_TRUE(a.Placed());
    EXPECT_EQ(a.NearSlavesGears(), (std::vector<game::SlaveGear*>{&b}));
    EXPECT_EQ(b.NearSlavesGears().size(), 2u);
    EXPECT_EQ(c.NearSlavesGears(), (std::vector<game::SlaveGear*>{&b}));
}

TEST_F(GearField, ChainStepsWithAlternatingDirectionsAndOffsets) {
    std::vector<FreeGear*> chain;
    for (int i = 0; i < 4; ++i) chain.push_back(&AddPlacedGear({i * kMeshSpacing, 0}));
    Settle();
    game::VisitedGears visited;
    chain[0]->RotateOneTooth(true, visited, 0);
    RunSeconds(1);
    const bool clockwise[] = {true, false, true, false};
    // The offset swaps between 0 and 20 along the chain, starting from the 0 passed above, so gear
    // 1 must rest at 45 + 20 = 65 degrees and gear 2 at -45 + 0.
    const float offset[] = {0, 20, 0, 20};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("gear " + std::to_string(i));
        EXPECT_EQ(chain[i]->Clockwise(), clockwise[i]);
        float target = clockwise[i] ? -45.0f : 45.0f;
        EXPECT_FLOAT_EQ(chain[i]->TargetAngle(), target);
        EXPECT_NEAR(Wrapped(chain[i]->RotorAngle() - (target + offset[i])), 0.0f, 1e-3f);
        EXPECT_FALSE(chain[i]->IsRotating());
    }
    EXPECT_EQ(visited.First(), chain[0]);
    EXPECT_EQ(visited.size(), 4u);
}

TEST_F(GearField, TriangleTurnsEachGearOnceLastAddedNeighbourFirst) {
    FreeGear& a = AddPlacedGear({0, 0});
    FreeGear& b = AddPlacedGear({kMeshSpacing, 0});
    // 0.64 * 0.866 is about 0.554, which with 0.32 sideways puts c 0.64 from both others, so all
    // three mesh.
    FreeGear& c = AddPlacedGear({kMeshSpacing / 2, kMeshSpacing * 0.866f});
    Settle();
    ASSERT_EQ(a.NearSlavesGears().size(), 2u);
    game::VisitedGears visited;
    a.RotateOneTooth(true, visited, 0);
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited.InOrder()[1], a.NearSlavesGears().back());
    // A second step reaching a gear round the other side would leave it at 0 or 90 instead of 45.
    for (FreeGear* gear : {&a, &b, &c}) EXPECT_FLOAT_EQ(std::abs(gear->TargetAngle()), 45.0f);
}

TEST_F(GearField, GearStillTurningIsSkippedWithEverythingBehindIt) {
    FreeGear& a = AddPlacedGear({0, 0});
    FreeGear& b = AddPlacedGear({kMeshSpacing, 0});
    Settle();
    game::VisitedGears first;
    a.RotateOneTooth(true, first, 0);
    // Less than a step needs: the turn is still running at 0.4 s and is over by 0.9 s.
    RunSeconds(0.4f);
    game::VisitedGears second;
    a.RotateOneTooth(true, second, 0);
    EXPECT_EQ(second.size(), 0u);
    EXPECT_FLOAT_EQ(a.TargetAngle(), -45.0f);
    EXPECT_FLOAT_EQ(b.TargetAngle(), 45.0f);
    RunSeconds(0.5f);
    game::VisitedGears third;
    a.RotateOneTooth(true, third, 0);
    EXPECT_EQ(third.size(), 2u);
    // The third step goes the same way as the first, so b adds 45 to 45; the skipped one left no
    // trace.
    EXPECT_FLOAT_EQ(b.TargetAngle(), 90.0f);
}

TEST_F(GearField, GearStillSlidingOntoItsPlaceNeitherTurnsNorPassesTheStepOn) {
    FreeGear& a = AddPlacedGear({0, 0});
    Settle();
    FreeGear& late = AddPlacedGear({kMeshSpacing, 0});
    // One frame only, as Settle would let the gear arrive.
    e.Step();
    ASSERT_FALSE(late.Placed());
    game::VisitedGears visited;
    late.RotateOneTooth(true, visited, 0);
    EXPECT_EQ(visited.size(), 0u);
    EXPECT_FLOAT_EQ(a.TargetAngle(), 0.0f);
}

TEST_F(GearField, LooseGearFarFromEveryPlaceNeverBecomesPlaced) {
    FreeGear& loose = AddLooseGear({5, 5});
    Settle();
    EXPECT_FALSE(loose.Placed());
    EXPECT_EQ(loose.Place(), nullptr);
}

TEST_F(GearField, EightClockwiseStepsMakeAFullTurnBackToTheOffset) {
    FreeGear& gear = AddPlacedGear({0, 0});
    Settle();
    for (int i = 0; i < 8; ++i) {
        game::VisitedGears visited;
        gear.RotateOneTooth(true, visited, 20);
        RunSeconds(0.85f);
    }
    // Targets add up without wrapping: 8 * -45 = -360, while the rotor shows just the offset of
    // 20.
    EXPECT_FLOAT_EQ(gear.TargetAngle(), -360.0f);
    EXPECT_NEAR(Wrapped(gear.RotorAngle() - 20.0f), 0.0f, 1e-3f);
}

TEST_F(GearField, LeavingTheMeshRemovesTheGearFromItsNeighboursOnly) {
    FreeGear& a = AddPlacedGear({0, 0});
    FreeGear& b = AddPlacedGear({kMeshSpacing, 0});
    Settle();
    a.ClearNearGears();
    EXPECT_TRUE(b.NearSlavesGears().empty());
    EXPECT_EQ(a.NearSlavesGears().size(), 1u) << "its own list stays until the gear is picked up";
    // b no longer lists a by now, yet a's own entry for b must still go.
    scene->Destroy(b.gameObject());
    e.Step();
    EXPECT_TRUE(a.NearSlavesGears().empty()) << "a destroyed gear leaves no dangling neighbour";
}

TEST(SlaveGearColour, GradeByLevel) {
    struct Case {
        int level;
        engine::Color colour;
    };
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    // Levels outside 2 to 9 share level 1's grey, zero and negatives among them.
    const Case cases[] = {
        {1, grey},  {2, {1, 0.92156863f, 0.015686275f, 1}}, {3, {1, 0.65f, 0, 1}}, {4, {1, 0, 0, 1}},
        {5, {0.6f, 0, 0, 1}}, {6, {1, 0, 1, 1}}, {7, {0, 0, 1, 1}}, {8, {0, 1, 1, 1}}, {9, {0, 1, 0, 1}},
        {10, grey}, {0, grey},  {-3, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::Color got = game::SlaveGear::ColorGradeOf(c.level);
        EXPECT_FLOAT_EQ(got.r, c.colour.r);
        EXPECT_FLOAT_EQ(got.g, c.colour.g);
        EXPECT_FLOAT_EQ(got.b, c.colour.b);
        EXPECT_FLOAT_EQ(got.a, 1.0f);
    }
}
