#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "PhysicsTestSupport.h"
#include "support/TestScene.h"

using namespace physics_test;

namespace {

class PhysicsQueryTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::PhysicsWorld& world = s.physics();
};

TEST_F(PhysicsQueryTest, OverlapCircleAllListsCollidersInCreationOrderTriggersIncluded) {
    // Created far from each other's tree positions, and not in the order of their places.
    AddCircle(MakeObject(s, "east", {0.3f, 0}), 0.1f);
    AddBox(MakeObject(s, "west", {-0.3f, 0}), {0.2f, 0.2f});
    AddCircle(MakeObject(s, "centre", {0, 0}), 0.1f, /*trigger=*/true);
    AddCircle(MakeObject(s, "far", {3, 0}), 0.1f);
    auto& hidden = MakeObject(s, "hidden", {0, 0.1f});
    AddCircle(hidden, 0.1f);
    hidden.SetActive(false);
    auto& off = AddCircle(MakeObject(s, "off", {0, -0.1f}), 0.1f);
    off.SetEnabled(false);

    // The circle reaches to 0.4, past the near edges of east and west at 0.2 from the origin. The
    // hidden and switched-off circles sit only 0.1 from the origin, so nothing but their state
    // keeps them out; the far one starts at 2.9.
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.4f)), (std::vector<std::string>{"east", "west", "centre"}));
    EXPECT_TRUE(world.OverlapCircleAll({10, 10}, 1).empty());
}

struct OverlapCase {
    const char* name;
    engine::Vec2 center;
    float radius;
    bool hits;
};

// Each case for solid colliders and for triggers: Box2D's tree holds only the solid ones.
class ExactnessTest : public PhysicsQueryTest, public ::testing::WithParamInterface<std::tuple<OverlapCase, bool>> {};

// A 2 by 2 box at the origin turned by 45 degrees (corners on the axes at 1.414), a circle of radius 0.5
// at (3, 0) on an object scaled by 2 (so radius 1), and a box of size 1 offset by (0, 1) from (-3, 0).
TEST_P(ExactnessTest, CircleQueryMatchesTheShapesExactly) {
    const auto& [c, trigger] = GetParam();
    auto& diamond = MakeObject(s, "diamond", {0, 0});
    diamond.transform().SetLocalRotationZ(45);
    AddBox(diamond, {2, 2}, trigger);
    auto& big = MakeObject(s, "big", {3, 0});
    big.transform().SetLocalScale({2, 2, 1});
    AddCircle(big, 0.5f, trigger);
    auto& shifted = MakeObject(s, "shifted", {-3, 0});
    AddBox(shifted, {1, 1}, trigger).offset = {0, 1};

    EXPECT_EQ(!world.OverlapCircleAll(c.center, c.radius).empty(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ExactnessTest,
    ::testing::Combine(::testing::Values(
                           // The top corner of the diamond is at (0, 1.4142); Box2D's polygon skin alone would reach
                           // 0.01 further.
                           OverlapCase{"JustMissesTurnedBoxCorner", {0, 1.9142f}, 0.495f, false},
                           OverlapCase{"JustTouchesTurnedBoxCorner", {0, 1.9142f}, 0.505f, true},
                           // Unturned, (1, 1) would be a corner; turned, the edge passes at 0.707 from the centre.
                           OverlapCase{"InsideWhereTheCornerWasNot", {0.75f, 0.75f}, 0.05f, false},
                           OverlapCase{"ScaledCircleMisses", {4.6f, 0}, 0.55f, false},
                           OverlapCase{"ScaledCircleHits", {4.6f, 0}, 0.65f, true},
                           OverlapCase{"OffsetBoxHitsAboveItsObject", {-3, 1.2f}, 0.1f, true},
                           OverlapCase{"OffsetBoxLeftItsObjectEmpty", {-3, 0}, 0.1f, false}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Trigger" : "Solid");
    });

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedThisFrame) {
    auto& gear = MakeObject(s, "gear", {0, 0});
    AddCircle(gear, 0.3f);
    e.Step();
    // Moved after the step, so the step's own sync cannot have seen it; the queries below must
    // pick it up.
    gear.transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 0.1f).empty());
    EXPECT_EQ(Names(world.OverlapCircleAll({2, 0}, 0.1f)), (std::vector<std::string>{"gear"}));
    EXPECT_EQ(world.OverlapPoint({2.2f, 0}), gear.GetComponent<engine::Collider2D>());
}

TEST_F(PhysicsQueryTest, ShapeChangesTakeEffectAtOnce) {
    auto& gear = MakeObject(s, "gear", {0, 0});
    auto& circle = AddCircle(gear, 0.3f);
    EXPECT_TRUE(world.OverlapCircleAll({1, 0}, 0.1f).empty());
    // Radius is a plain assignment with no call to the world, so the next query has to notice the
    // new value. At 0.3 the rim is 0.6 short of the query circle; at 1 it passes through the
    // query's centre.
    circle.radius = 1;
    EXPECT_EQ(world.OverlapCircleAll({1, 0}, 0.1f).size(), 1u);
    // A circle of zero radius counts as no shape at all: even a query centred on it finds nothing.
    circle.radius = 0;
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 0.1f).empty());
}

TEST_F(PhysicsQueryTest, ChildOfATurningParentFollowsIt) {
    auto& rotor = MakeObject(s, "rotor", {1, 1});
    auto& tooth = MakeObject(s, "tooth", {1, 0}, &rotor);
    AddCircle(tooth, 0.1f);
    // The tooth stands at (2, 1) before the turn. A quarter turn carries its local (1, 0) to (0,
    // 1), which puts it at (1, 2).
    rotor.transform().SetLocalRotationZ(90);
    EXPECT_EQ(Names(world.OverlapCircleAll({1, 2}, 0.05f)), (std::vector<std::string>{"tooth"}));
    EXPECT_TRUE(world.OverlapCircleAll({2, 1}, 0.05f).empty());
}

TEST_F(PhysicsQueryTest, OverlapPointPicksTheCollidersCreatedLast) {
    AddCircle(MakeObject(s, "place", {0, 0}), 0.4f);
    AddCircle(MakeObject(s, "gear", {0.1f, 0}), 0.4f);
    AddBox(MakeObject(s, "under", {-1, 0}), {1, 1});

    // Both circles cover this point, so the later one wins. At (-0.35, 0) the gear's centre is
    // 0.45 away, beyond its 0.4, while the place's is 0.35 away. The box ends at x = -1.5, so the
    // last point hits nothing and gives null.
    EXPECT_EQ(world.OverlapPoint({0.05f, 0})->gameObject().name(), "gear");
    EXPECT_EQ(world.OverlapPoint({-0.35f, 0})->gameObject().name(), "place");  // outside the gear
    EXPECT_EQ(world.OverlapPoint({-1.4f, 0.4f})->gameObject().name(), "under");
    EXPECT_EQ(world.OverlapPoint({-1.6f, 0}), nullptr);
}

// Triggers are tested apart from Box2D's tree, solid colliders through it: the two kinds must still rank
// by creation, and a trigger riding a body out of the simulation is found by neither query.
TEST_F(PhysicsQueryTest, TriggersAndSolidCollidersAnswerQueriesAlike) {
    AddCircle(MakeObject(s, "place", {0, 0}), 0.4f);
    AddCircle(MakeObject(s, "zone", {0.1f, 0}), 0.4f, /*trigger=*/true);
    AddCircle(MakeObject(s, "gear", {0.2f, 0}), 0.4f);
    auto& flier = MakeObject(s, "flier", {0, 0});
    AddCircle(flier, 0.4f, /*trigger=*/true);
    flier.AddComponent<engine::Rigidbody2D>().SetSimulated(false);

    EXPECT_EQ(world.OverlapPoint({0.3f, 0})->gameObject().name(), "gear");
    EXPECT_EQ(world.OverlapPoint({-0.25f, 0})->gameObject().name(), "zone");   // outside the gear
    EXPECT_EQ(world.OverlapPoint({-0.35f, 0})->gameObject().name(), "place");  // outside the zone too
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.01f)), (std::vector<std::string>{"place", "zone", "gear"}));
    flier.GetComponent<engine::Rigidbody2D>()->SetSimulated(true);
    EXPECT_EQ(world.OverlapPoint({-0.25f, 0})->gameObject().name(), "flier");
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 0.01f)),
              (std::vector<std::string>{"place", "zone", "gear", "flier"}));
}

}  // namespace

namespace {

// The world keeps a collider's placement between syncs; each change after it was placed must still reach
// the next query, wherever in the chain of parents it is made.
struct LaterChange {
    const char* name;
    std::function<void(engine::GameObject& base, engine::GameObject& rotor, engine::CircleCollider2D& tooth,
                       engine::GameObject& elsewhere)>
        change;
    // Where the tooth's circle must be found after the change, in world coordinates.
    engine::Vec2 toothNow;
    // False when the tooth stays at (1, 0), where the check that its old place is empty would
    // fail.
    bool moves = true;
};

class LaterChangeTest : public ::testing::TestWithParam<LaterChange> {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::PhysicsWorld& world = s.physics();
};

TEST_P(LaterChangeTest, ReachesTheNextQuery) {
    auto& base = MakeObject(s, "base", {0, 0});
    auto& rotor = MakeObject(s, "rotor", {0, 0}, &base);
    auto& tooth = AddCircle(MakeObject(s, "tooth", {1, 0}, &rotor), 0.1f);
    auto& elsewhere = MakeObject(s, "elsewhere", {5, 5});
    // This query is also part of the setup: it gets the tooth placed in the world before the
    // change, so a stale placement could show up afterwards. It asserts because the later checks
    // mean nothing if the start is wrong.
    ASSERT_EQ(Names(world.OverlapCircleAll({1, 0}, 0.05f)), (std::vector<std::string>{"tooth"}));
    e.Step();
    GetParam().change(base, rotor, tooth, elsewhere);
    engine::Vec2 at = GetParam().toothNow;
    EXPECT_EQ(Names(world.OverlapCircleAll(at, 0.05f)), (std::vector<std::string>{"tooth"}));
    if (GetParam().moves) {
        EXPECT_TRUE(world.OverlapCircleAll({1, 0}, 0.05f).empty());
    }
    // The second look, after a step, makes sure the step neither undoes the change nor puts the
    // old placement back.
    e.Step();
    EXPECT_EQ(Names(world.OverlapCircleAll(at, 0.05f)), (std::vector<std::string>{"tooth"})) << "after a step too";
}

// The tooth starts at local (1, 0) with its parents at the origin. Moving the base by (0, 3) gives
// (1, 3), half a turn of the rotor gives (-1, 0), and a base scale of 2 gives (2, 0). Reparenting
// keeps the local position, so under the object at (5, 5) the tooth lands on (6, 5). The offset
// case moves the shape while the object stays put.
INSTANTIATE_TEST_SUITE_P(
    Changes, LaterChangeTest,
    ::testing::Values(
        LaterChange{"BaseMoved",
                    [](auto& base, auto&, auto&, auto&) {
                        base.transform().SetPosition({0, 3, 0});
                    },
                    {1, 3}},
        LaterChange{
            "RotorTurned", [](auto&, auto& rotor, auto&, auto&) { rotor.transform().SetLocalRotationZ(180); }, {-1, 0}},
        LaterChange{"BaseScaled",
                    [](auto& base, auto&, auto&, auto&) {
                        base.transform().SetLocalScale({2, 2, 1});
                    },
                    {2, 0}},
        LaterChange{"ToothMovedUnderAnother",
                    [](auto&, auto&, auto& tooth, auto& elsewhere) { tooth.gameObject().SetParent(&elsewhere); },
                    {6, 5}},
        LaterChange{"ToothOffset",
                    [](auto&, auto&, auto& tooth, auto&) {
                        tooth.offset = {0, 1};
                    },
                    {1, 1}},
        LaterChange{"NothingThatMovesIt",
                    [](auto&, auto&, auto&, auto& elsewhere) {
                        elsewhere.transform().SetPosition({9, 9, 0});
                    },
                    {1, 0},
                    false}),
    [](const ::testing::TestParamInfo<LaterChange>& info) { return std::string(info.param.name); });

// Growing a collider in place changes nothing of its transform and must still reach the world.
TEST(ShapeChangeTest, GrowingInPlaceAfterASyncReachesTheNextQuery) {
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& c = AddCircle(MakeObject(s, "c", {0, 0}), 0.1f);
    EXPECT_TRUE(s.physics().OverlapCircleAll({0.5f, 0}, 0.01f).empty());
    e.Step();
    // The rim goes from 0.1 to 0.6, past the query at 0.5, while the position stays the same;
    // comparing transforms alone would miss it.
    c.radius = 0.6f;
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0.5f, 0}, 0.01f)), (std::vector<std::string>{"c"}));
    // Becoming a trigger must not drop the collider from queries.
    c.isTrigger = true;
    e.Step();
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0.5f, 0}, 0.01f)), (std::vector<std::string>{"c"}));
}

}  // namespace
