/*
 * Checks that a press in screen space finds its way to the right listeners through the physics
 * colliders. A script queues presses and releases, a hook plays it forward before each frame's
 * input, and Recorder components count what arrives. Two circles share the centre (1, 2): the
 * smaller was created later and so lies on top, with two listeners on its object. Events queued on
 * the script have no effect until the engine is stepped.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "support/TestScene.h"

using namespace physics_test;

namespace {

class ColliderPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.SetBeforeInputHook([this] { script.Advance(); });
        auto& camObj = s.CreateObject("camera");
        camObj.transform().SetPosition({0, 0, -10});
        camera = &camObj.AddComponent<engine::Camera>();
        auto& placeObj = MakeObject(s, "place", {1, 2});
        AddCircle(placeObj, 0.5f);
        place = &placeObj.AddComponent<Recorder>();
        auto& gearObj = MakeObject(s, "gear", {1, 2});
        AddCircle(gearObj, 0.4f);
        gear = &gearObj.AddComponent<Recorder>();
        gearSibling = &gearObj.AddComponent<Recorder>();
    }
    // Takes a point on the z = 0 plane, where the colliders are, so the tests can name world
    // places and still press in screen coordinates.
    engine::Vec2 Screen(engine::Vec2 world) const { return camera->WorldToScreen({world.x, world.y, 0}); }

    engine::Engine e;
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::ScriptedPointer script{e.pointer()};
    engine::Camera* camera = nullptr;
    Recorder* place = nullptr;
    Recorder* gear = nullptr;
    Recorder* gearSibling = nullptr;
};

TEST_F(ColliderPointerTest, PressGoesToTheTopColliderAndReleaseToThePressedObjectWherever) {
    // A disabled listener must be passed over although its sibling on the same object hears the
    // press.
    gearSibling->SetEnabled(false);
    script.Press(Screen({1.1f, 2})).Release(Screen({-3, -3}), 2);
    e.Step();
    EXPECT_EQ(gear->pointerDowns, 1);
    EXPECT_EQ(gear->pointerUps, 0);
    EXPECT_EQ(place->pointerDowns, 0);
    EXPECT_EQ(gearSibling->pointerDowns, 0);
    e.RunFrames(2);
    EXPECT_EQ(gear->pointerUps, 1);
    EXPECT_EQ(place->pointerUps, 0);
}

TEST_F(ColliderPointerTest, PressOnTheRimOfTheLowerColliderReachesIt) {
    // The point is 0.45 from the shared centre: outside the top circle's 0.4, inside the lower
    // one's 0.5.
    script.Tap(Screen({1.45f, 2}));
    e.RunFrames(2);
    EXPECT_EQ(place->pointerDowns, 1);
    EXPECT_EQ(place->pointerUps, 1);
    EXPECT_EQ(gear->pointerDowns, 0);
}

TEST_F(ColliderPointerTest, PressOnEmptyWorldReachesNoOne) {
    script.Tap(Screen({-2, 0}));
    e.RunFrames(2);
    EXPECT_EQ(place->pointerDowns + gear->pointerDowns, 0);
    EXPECT_EQ(place->pointerUps + gear->pointerUps, 0);
}

TEST_F(ColliderPointerTest, PressSeesAColliderMovedInThePreviousFrame) {
    // No step runs between the move and the press, so picking has to use the new place.
    gear->gameObject().transform().SetPosition({-2, 0, 0});
    script.Press(Screen({-2, 0}));
    e.Step();
    EXPECT_EQ(gear->pointerDowns, 1);
    EXPECT_EQ(gearSibling->pointerDowns, 1);
}

}  // namespace
