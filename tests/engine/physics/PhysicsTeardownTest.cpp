/*
 * Checks that bodies, colliders and trigger pairs can be removed in different orders, and that
 * scenes can be replaced, without the physics world keeping hold of anything removed. Each test
 * builds overlapping objects, runs frames so the world has registered them, removes or carries
 * something over, then runs on and queries what is left. The frames after the removal matter as
 * much as the query, since a leftover registration would be used there.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Ref.h"
#include "support/TestScene.h"

using namespace physics_test;

namespace {

// A body with colliders on itself and on a child, overlapping a trigger, so that every kind of
// registration is live when things go away.
struct Rig {
    engine::GameObject* body;
    engine::GameObject* child;
    engine::GameObject* trigger;
};

// The trigger reaches 0.5 from (0.2, 0), so it overlaps both the body's circle and the child's
// box, which spans x from 0.4 to 0.6. The child has no body of its own and moves with its
// parent's.
Rig BuildRig(engine::Scene& s) {
    auto& body = MakeObject(s, "body", {0, 0});
    AddCircle(body, 0.3f);
    // Without gravity the rig stays by the origin, where the closing query looks for it.
    body.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
    auto& child = MakeObject(s, "child", {0.5f, 0}, &body);
    AddBox(child, {0.2f, 0.2f});
    auto& trigger = MakeObject(s, "trigger", {0.2f, 0});
    AddCircle(trigger, 0.5f, /*trigger=*/true);
    trigger.AddComponent<Recorder>();
    return {&body, &child, &trigger};
}

enum class Removal { BodyObject, ChildThenBody, BodyThenChild, TriggerObject, BodyComponent, ColliderComponents };

class PhysicsTeardownTest : public ::testing::TestWithParam<Removal> {
protected:
    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_P(PhysicsTeardownTest, RemovalInAnyOrderLeavesNothingBehind) {
    Rig rig = BuildRig(s);
    // Lets the overlaps be found and reported before anything is taken away.
    e.RunFrames(2);
    switch (GetParam()) {
        case Removal::BodyObject:
            s.Destroy(*rig.body);
            break;
        case Removal::ChildThenBody:
            s.Destroy(*rig.child);
            s.Destroy(*rig.body);
            break;
        case Removal::BodyThenChild:
            s.Destroy(*rig.body);
            // Relies on the child still being a usable object after its parent has been passed to
            // Destroy.
            s.Destroy(*rig.child);
            break;
        case Removal::TriggerObject:
            s.Destroy(*rig.trigger);
            break;
        case Removal::BodyComponent:
            // Only the body component goes; both colliders must stay in the world without it.
            s.Destroy(*rig.body->GetComponent<engine::Rigidbody2D>());
            break;
        case Removal::ColliderComponents:
            s.Destroy(*rig.child->GetComponent<engine::Collider2D>());
            s.Destroy(*rig.body->GetComponent<engine::Collider2D>());
            break;
    }
    e.RunFrames(3);
    std::vector<std::string> left = Names(s.physics().OverlapCircleAll({0, 0}, 2));
    switch (GetParam()) {
        case Removal::TriggerObject:
            EXPECT_EQ(left, (std::vector<std::string>{"body", "child"}));
            break;
        case Removal::BodyComponent:
            EXPECT_EQ(left, (std::vector<std::string>{"body", "child", "trigger"}));
            break;
        default:
            // Destroying the body's object takes its child along, and removing both colliders
            // empties the same two objects, so these cases all leave the trigger alone.
            EXPECT_EQ(left, (std::vector<std::string>{"trigger"}));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, PhysicsTeardownTest,
                         ::testing::Values(Removal::BodyObject, Removal::ChildThenBody, Removal::BodyThenChild,
                                           Removal::TriggerObject, Removal::BodyComponent,
                                           Removal::ColliderComponents));

TEST(PhysicsSceneLoadTest, LoadingAnotherSceneDropsTheOldWorldWithEverythingInIt) {
    engine::Engine e;
    auto& first = testing_support::LoadScene(
        e, [](engine::Scene&) {}, "First");
    Rig rig = BuildRig(first);
    // The reference turns false once its object is destroyed, which lets the test ask about the
    // object without touching a dangling pointer.
    engine::Ref<engine::GameObject> body(rig.body);
    e.RunFrames(2);
    auto& second = testing_support::LoadScene(
        e, [](engine::Scene&) {}, "Second");
    EXPECT_FALSE(body);
    EXPECT_TRUE(second.physics().OverlapCircleAll({0, 0}, 2).empty());
    // Steps on with the first world gone, so anything still pointing into it would be used here.
    e.RunFrames(2);
}

class KeptAcrossLoadsTest : public ::testing::TestWithParam<bool> {};

// The kept object's body and collider follow it into the persistent scene's world, whether the old scene
// goes at once or steps once more before it goes.
TEST_P(KeptAcrossLoadsTest, KeptObjectStaysInPhysics) {
    engine::Engine e;
    auto& first = testing_support::LoadScene(
        e, [](engine::Scene&) {}, "First");
    auto& keeper = MakeObject(first, "keeper", {0, 0});
    AddCircle(keeper, 0.2f);
    auto& rb = keeper.AddComponent<engine::Rigidbody2D>();
    // Has to come before the second load, which otherwise destroys the keeper with its scene.
    e.DontDestroyOnLoad(keeper);
    // The parameter chooses whether a frame runs between marking the object as kept and unloading
    // its old scene.
    if (GetParam()) e.Step();
    testing_support::LoadScene(
        e, [](engine::Scene&) {}, "Second");
    // Measured after the load, so the fall checked below can only have happened in the persistent
    // scene's world.
    float y = keeper.transform().position().y;
    e.RunFrames(10);
    EXPECT_LT(keeper.transform().position().y, y);
    EXPECT_LT(rb.velocity().y, 0);
    float now = keeper.transform().position().y;
    EXPECT_EQ(Names(e.persistentScene().physics().OverlapCircleAll({0, now}, 0.01f)),
              (std::vector<std::string>{"keeper"}));
}

INSTANTIATE_TEST_SUITE_P(StepBeforeLoad, KeptAcrossLoadsTest, ::testing::Bool());

}  // namespace
