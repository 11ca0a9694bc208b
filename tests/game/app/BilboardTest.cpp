// The billboard keeps only its tilt towards the camera, negated, whatever it was turned to before.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "game/app/Bilboard.h"
#include "support/TestScene.h"

namespace {

using game::Bilboard;

// Looking up is a negative turn about X, wrapped into a full turn: 10 up over 10 away is -45,
// which becomes 315. Looking down by the same amount stays 45.
TEST(Bilboard, TheTiltIsTheAngleUpToTheCameraWithinAFullTurn) {
    EXPECT_FLOAT_EQ(Bilboard::FacingTiltX({0, 0, 0}, {0, 0, -10}), 0);
    EXPECT_NEAR(Bilboard::FacingTiltX({0, 0, 0}, {0, 10, -10}), 315, 1e-3) << "45 degrees up reads as -45";
    EXPECT_NEAR(Bilboard::FacingTiltX({0, 10, 0}, {0, 0, -10}), 45, 1e-3);
    EXPECT_FLOAT_EQ(Bilboard::FacingTiltX({1, 2, 3}, {1, 2, 3}), 0) << "on the camera itself: no turn";
}

TEST(Bilboard, EachPhysicsStepLeavesOnlyTheNegatedTilt) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 10, -10});
    engine::GameObject& label = scene.CreateObject("Label");
    label.transform().SetLocalEulerAngles({10, 20, 30});
    label.AddComponent<Bilboard>();
    // Several frames let the physics step run, and show that repeated steps do not add up.
    e.RunFrames(3);
    engine::Vec3 euler = label.transform().localEulerAngles();
    // The camera is 10 up and 10 away, so the tilt is 315 and its negation -315, expected as it
    // was set and not wrapped to 45.
    EXPECT_NEAR(euler.x, -315, 1e-3);
    EXPECT_EQ(euler.y, 0);
    EXPECT_EQ(euler.z, 0);
}

}  // namespace
