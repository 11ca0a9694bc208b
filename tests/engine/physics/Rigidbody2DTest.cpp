/*
 * Checks dynamic, kinematic and removed bodies by running whole engine frames and comparing the
 * transform, velocity, overlap queries and trigger entries with values worked out by hand. Each
 * test builds its objects in a fresh scene, steps the engine, then reads results through the
 * engine's own interface, so the copying between transforms and Box2D bodies is tested along with
 * the motion. Several tests change a transform, parent or simulation switch between frames, and
 * there the order of change, query and step is what is being tested.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "support/TestScene.h"

using namespace physics_test;

namespace {

// The expected values count one physics step to a frame, so 60 frames stand for one second.
constexpr float kStep = 1.0f / 60;
constexpr float kGravity = 9.81f;

class Rigidbody2DTest : public ::testing::Test {
protected:
    engine::Rigidbody2D& MakeBall(const std::string& name, engine::Vec2 at, float radius = 0.25f) {
        auto& obj = MakeObject(s, name, at);
        AddCircle(obj, radius);
        return obj.AddComponent<engine::Rigidbody2D>();
    }
    // Reads the transform rather than the body, so a position that was simulated but not written
    // back would show.
    float Y(const engine::Rigidbody2D& rb) const { return rb.transform().position().y; }

    // Must stay declared before s: members are initialised in declaration order, and loading the
    // scene uses the engine.
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

struct FallCase {
    const char* name;
    float gravityScale;
};

class FallTest : public Rigidbody2DTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, DropsByTheScaledGravityOverOneSecond) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(GetParam().gravityScale);
    constexpr int kSteps = 60;
    e.RunFrames(kSteps);
    float g = kGravity * GetParam().gravityScale;
    // Box2D integrates velocity before position, step by step.
    float drop = g * kStep * kStep * kSteps * (kSteps + 1) / 2;
    // At normal gravity 60 steps drop 9.81 / 3600 * 1830 = 4.987, where the continuous formula
    // gives 4.905; the gap is far wider than the tolerance, so the step-by-step sum is needed.
    EXPECT_NEAR(Y(ball), -drop, 1e-3f);
    EXPECT_NEAR(ball.velocity().y, -g, 1e-3f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0);
}

INSTANTIATE_TEST_SUITE_P(GravityScales, FallTest,
                         ::testing::Values(FallCase{"Normal", 1}, FallCase{"Double", 2}, FallCase{"None", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityByItOverMass) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(0);
    ball.SetMass(2);
    ball.AddForce({4, 0}, engine::ForceMode2D::Impulse);
    // Read before any frame runs: an impulse of 4 on mass 2 must show as velocity 2 at once. Half
    // a second at that speed then covers 1 unit.
    EXPECT_NEAR(ball.velocity().x, 2, 1e-5f);
    e.RunFrames(30);
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ForceActsThroughOneStep) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(0);
    ball.SetMass(2);
    ball.AddForce({6, 0});
    e.RunFrames(3);
    // Only the first of the three steps may feel the force: 6 / 2 / 60 = 0.05. A force that was
    // not cleared would give 0.15.
    EXPECT_NEAR(ball.velocity().x, 6 / 2.0f * kStep, 1e-5f);
}

TEST_F(Rigidbody2DTest, ImpulseGivenBeforeTheBodyWakesIsKept) {
    auto& obj = s.CreateObject("late");
    {
        // The scope closes before the first frame, so the impulse is given while the object is
        // still being built. Moving 3 units in one second shows that none of it was lost.
        engine::Scene::ConstructionScope scope(s, false);
        AddCircle(obj, 0.2f);
        auto& rb = obj.AddComponent<engine::Rigidbody2D>();
        rb.SetGravityScale(0);
        rb.AddForce({3, 0}, engine::ForceMode2D::Impulse);
    }
    e.RunFrames(60);
    EXPECT_NEAR(obj.transform().position().x, 3.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, SimulationSwitchFreezesAndResumesWithTheSameVelocity) {
    auto& ball = MakeBall("ball", {0, 0});
    e.RunFrames(10);
    ball.SetSimulated(false);
    float frozenY = Y(ball);
    float frozenVy = ball.velocity().y;
    e.RunFrames(30);
    EXPECT_FLOAT_EQ(Y(ball), frozenY);
    // The ball's transform is still at this spot, so an empty answer means the collider left the
    // queries along with the simulation.
    EXPECT_TRUE(s.physics().OverlapCircleAll({0, frozenY}, 0.1f).empty());
    ball.SetSimulated(true);
    EXPECT_FLOAT_EQ(ball.velocity().y, frozenVy);
    e.Step();
    EXPECT_LT(Y(ball), frozenY);
}

// Out of the simulation the body is not kept up with its transform; coming back it must be where the
// transform went, with the shape it has now, and falling from there.
TEST_F(Rigidbody2DTest, ABodyMovedAndGrownWhileOutOfTheSimulationIsFoundWhereItIsOnceBack) {
    auto& ball = MakeBall("ball", {0, 0}, 0.25f);
    e.RunFrames(10);
    ball.SetSimulated(false);
    e.RunFrames(5);
    ball.transform().SetPosition({5, 5, 0});
    ball.GetComponent<engine::CircleCollider2D>()->radius = 0.5f;
    e.RunFrames(5);
    EXPECT_TRUE(s.physics().OverlapCircleAll({5, 5}, 0.1f).empty());
    ball.SetSimulated(true);
    // The query reaches in to x = 5.39, beyond the old rim at 5.25 but inside the new one at 5.5,
    // so a hit needs both the new place and the new radius.
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({5.4f, 5}, 0.01f)), (std::vector<std::string>{"ball"}));
    // Y(ball) is 5 here, so this looks near the origin, where a body left at its old place (about
    // 0.15 below) would still be found.
    EXPECT_TRUE(s.physics().OverlapCircleAll({0, Y(ball) - 5}, 0.1f).empty());
    e.Step();
    EXPECT_LT(Y(ball), 5.0f);
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, ATriggerMovedWhileOutOfTheSimulationEntersWhatItLandsOnOnceBack) {
    auto& post = MakeObject(s, "post", {5, 0});
    AddBox(post, {0.5f, 0.5f});
    auto& unit = MakeObject(s, "unit", {0, 0});
    AddCircle(unit, 0.3f, /*trigger=*/true);
    auto& rb = unit.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(0);
    auto& log = unit.AddComponent<Recorder>();
    rb.SetSimulated(false);
    e.Step();
    unit.transform().SetPosition({5, 0, 0});
    e.RunFrames(3);
    // The unit already stands on the post, yet no entry may be heard until it is simulated again.
    EXPECT_TRUE(log.entries.empty());
    rb.SetSimulated(true);
    e.Step();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].other, post.GetComponent<engine::BoxCollider2D>());
}

TEST_F(Rigidbody2DTest, ASolidBallFallsThroughATriggerZoneWhichHearsItAndRestsOnTheGround) {
    auto& ground = MakeObject(s, "ground", {0, -4});
    AddBox(ground, {10, 1});  // top edge at -3.5
    auto& zone = MakeObject(s, "zone", {0, -2});
    AddBox(zone, {10, 1}, /*trigger=*/true);
    auto& log = zone.AddComponent<Recorder>();
    auto& ball = MakeBall("ball", {0, 0}, 0.5f);
    e.RunFrames(240);
    // The ground's top at -3.5 plus the radius 0.5; the small tolerance leaves room for Box2D's
    // contact margin.
    EXPECT_NEAR(Y(ball), -3.0f, 0.03f);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].other, ball.GetComponent<engine::CircleCollider2D>());
}

TEST_F(Rigidbody2DTest, MovingTheTransformTeleportsTheBody) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(0);
    ball.SetVelocity({1, 0});
    e.RunFrames(6);
    ball.transform().SetPosition({5, 5, 0});
    e.RunFrames(6);
    // Six frames at speed 1 add 0.1 to the new place: the velocity survives the teleport, and the
    // travel before it does not count.
    EXPECT_NEAR(ball.transform().position().x, 5.1f, 1e-4f);
    EXPECT_NEAR(Y(ball), 5, 1e-5f);
}

TEST_F(Rigidbody2DTest, DynamicBodyComesToRestOnAStaticCollider) {
    auto& ground = MakeObject(s, "ground", {0, -2});
    AddBox(ground, {10, 1});  // top edge at -1.5
    auto& ball = MakeBall("ball", {0, 0}, 0.5f);
    e.RunFrames(180);
    EXPECT_NEAR(Y(ball), -1.0f, 0.03f);
    EXPECT_NEAR(ball.velocity().y, 0, 0.05f);
}

TEST_F(Rigidbody2DTest, FallingTriggerLandsOnGroundAndSwitchesItselfOff) {
    auto& ground = MakeObject(s, "ground", {0, -2});
    ground.SetTag("Ground");
    AddBox(ground, {10, 1});
    auto& unit = MakeObject(s, "unit", {0, 0});
    AddCircle(unit, 0.3f, /*trigger=*/true);
    auto& rb = unit.AddComponent<engine::Rigidbody2D>();
    auto& log = unit.AddComponent<Recorder>();
    log.onEnter = [&](engine::Collider2D& other) {
        // Nothing else stops the unit, since a trigger is not held up by the ground; left on, it
        // would fall nearly 20 units in these 120 frames.
        if (other.CompareTag("Ground")) rb.SetSimulated(false);
    };
    e.RunFrames(120);
    ASSERT_EQ(log.entries.size(), 1u);
    // Stopped in the step it first touched the ground's top edge.
    EXPECT_LT(Y(rb), -1.5f + 0.3f);
    // Touching starts at a height of -1.2, and the unit then falls about 0.08 a step, so its
    // centre must still be above the edge.
    EXPECT_GT(Y(rb), -1.5f);
}

TEST_F(Rigidbody2DTest, ChildCollidersMoveWithTheBody) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(0);
    auto& arm = MakeObject(s, "arm", {1, 0}, &ball.gameObject());
    AddBox(arm, {0.2f, 0.2f});
    ball.SetVelocity({0, 2});
    e.RunFrames(30);
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({1, 1}, 0.05f)), (std::vector<std::string>{"arm"}));
    EXPECT_TRUE(s.physics().OverlapCircleAll({1, 0}, 0.05f).empty());
}

TEST_F(Rigidbody2DTest, RemovingTheBodyLeavesItsColliderStaticWhereItStopped) {
    auto& ball = MakeBall("ball", {0, 0});
    // Taken before the body is destroyed, because ball refers to the component that goes away
    // while the object stays.
    engine::GameObject& obj = ball.gameObject();
    e.RunFrames(20);
    s.Destroy(ball);
    e.Step();
    float y = obj.transform().position().y;
    e.RunFrames(20);
    EXPECT_FLOAT_EQ(obj.transform().position().y, y);
    EXPECT_EQ(Names(s.physics().OverlapCircleAll({0, y}, 0.01f)), (std::vector<std::string>{"ball"}));
}

TEST_F(Rigidbody2DTest, KinematicBodyMovesByItsVelocityAndIgnoresGravity) {
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetBodyType(engine::RigidbodyType2D::Kinematic);
    ball.SetVelocity({0, 1});
    e.RunFrames(60);
    // Gravity is left on; if it acted, the ball would end near -4 instead of 1.
    EXPECT_NEAR(Y(ball), 1.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, WorldGravityCanBeChanged) {
    EXPECT_EQ(s.physics().gravity(), engine::PhysicsWorld::kDefaultGravity);
    s.physics().SetGravity({0, 0});
    auto& ball = MakeBall("ball", {0, 0});
    e.RunFrames(10);
    EXPECT_FLOAT_EQ(Y(ball), 0);
}

}  // namespace

// A collider remembers the body it moves with until parenting or the world's bodies change: one put
// under a moving body after it was placed joins that body, and so stops it at a wall.
TEST_F(Rigidbody2DTest, AColliderMovedUnderABodyLaterBecomesPartOfIt) {
    auto& wall = MakeObject(s, "wall", {3, 0});
    AddBox(wall, {0.2f, 4});
    auto& ball = MakeBall("ball", {0, 0});
    ball.SetGravityScale(0);
    auto& crate = MakeObject(s, "crate", {1, 0});
    AddBox(crate, {0.2f, 0.2f});
    e.Step();  // the crate is a static collider of its own now
    crate.SetParent(&ball.gameObject());
    // The ball is still at the origin, so the crate keeps its world place and only its parent
    // changes.
    crate.transform().SetLocalPosition({1, 0, 0});
    ball.SetVelocity({2, 0});
    // Free travel would be 3 units, enough to reach the wall. The crate's front is 1.1 ahead of
    // the ball's centre and the wall's face is at 2.9, so the ball should stop near 1.8.
    e.RunFrames(90);
    // Alone the ball would reach the wall at x = 2.65; carrying the crate, the crate meets it first.
    EXPECT_LT(ball.transform().position().x, 2.0f);
    EXPECT_GT(ball.transform().position().x, 1.5f);
}
