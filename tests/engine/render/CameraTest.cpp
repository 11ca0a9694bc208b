/*
 * Checks how a camera turns world positions into screen pixels and back, and how it follows
 * virtual cameras. The fixture loads an empty scene and puts one camera in it at depth -10. The
 * mapping tests call the camera directly, without running a frame. The following tests add virtual
 * cameras, switch them on and off, and must step the engine before they look at the camera, since
 * it takes over a position and size during a frame.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "support/TestScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
        engine::GameObject& obj = scene->CreateObject("Main Camera");
        obj.transform().SetPosition({0, 0, -10});
        camera = &obj.AddComponent<engine::Camera>();
    }
    // The new virtual camera starts enabled, so the order of the calls matters: the one made last
    // counts as the most recently enabled.
    engine::VirtualCamera& MakeVirtual(const char* name, Vec3 at, float size) {
        engine::GameObject& obj = scene->CreateObject(name);
        obj.transform().SetPosition(at);
        auto& vc = obj.AddComponent<engine::VirtualCamera>();
        vc.orthographicSize = size;
        return vc;
    }

    engine::Engine e;  // 720 x 1280, portrait
    engine::Scene* scene = nullptr;
    engine::Camera* camera = nullptr;
};

struct ScreenPoint {
    Vec2 world;
    Vec2 screen;
};

class CameraMappingTest : public CameraTest, public ::testing::WithParamInterface<ScreenPoint> {};

TEST_P(CameraMappingTest, MapsWorldToScreenAndBack) {
    // Size 5 shows 10 world units over 1280 pixels: 128 pixels a unit, y grows downward on screen.
    camera->transform().SetPosition({1, -2, -10});
    const ScreenPoint& c = GetParam();
    // The case's world point is relative to the camera, so the camera's own position is added
    // here. For {1, 1} the world point is (2, -1), and the screen gives 360 + 128 = 488 across and
    // 640 - 128 = 512 down.
    Vec3 world{c.world.x + 1, c.world.y - 2, 0};
    Vec2 screen = camera->WorldToScreen(world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
    Vec2 back = camera->ScreenToWorld(screen);
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraMappingTest,
                         ::testing::Values(ScreenPoint{{0, 0}, {360, 640}},          // the centre
                                           ScreenPoint{{-2.8125f, 5}, {0, 0}},       // top left corner
                                           ScreenPoint{{2.8125f, -5}, {720, 1280}},  // bottom right corner
                                           ScreenPoint{{1, 1}, {488, 512}},
                                           ScreenPoint{{-0.5f, -3.25f}, {296, 1056}}));

// Size 2.5 shows 5 units over 1280 pixels, so 256 pixels a unit. With the camera at the origin,
// (1, 1) lands at 360 + 256 = 616 and 640 - 256 = 384.
TEST_F(CameraTest, ASmallerSizeZoomsIn) {
    camera->orthographicSize = 2.5f;
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 256);
    Vec2 screen = camera->WorldToScreen({1, 1, 0});
    EXPECT_FLOAT_EQ(screen.x, 616);
    EXPECT_FLOAT_EQ(screen.y, 384);
}

TEST_F(CameraTest, FollowsTheMostRecentlyEnabledVirtualCamera) {
    auto& a = MakeVirtual("a", {0, -1.5f, -10}, 5);
    auto& b = MakeVirtual("b", {0, 0.9f, -10}, 4);
    e.Step();
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0.9f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
    // With b off, the camera falls back to a, which was enabled earlier and is still on.
    b.SetEnabled(false);
    e.Step();
    EXPECT_FLOAT_EQ(camera->transform().position().y, -1.5f);
    b.SetEnabled(true);
    a.SetEnabled(false);
    a.SetEnabled(true);  // enabled last, so it is live again
    e.Step();
    EXPECT_FLOAT_EQ(camera->transform().position().y, -1.5f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10) << "the camera keeps its own depth";
}

TEST_F(CameraTest, BlendsToANewlyEnabledCameraOverItsBlendTime) {
    camera->blendTime = 0.5f;
    auto& from = MakeVirtual("from", {0, 0, -10}, 5);
    e.Step();  // the first camera is cut to, not blended
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0);
    // No frame runs between switching this one off and making the next, so the camera doesn't meet
    // a frame without a virtual camera.
    from.SetEnabled(false);
    MakeVirtual("to", {0, 4, -10}, 3);
    e.RunFrames(15);
    float halfway = camera->transform().position().y;
    // The bounds are wide on purpose: y runs from 0 to 4, and the test asks only that the blend is
    // well under way, not which curve it follows.
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 3.5f);
    EXPECT_TRUE(camera->IsBlending());
    e.RunFrames(15);
    EXPECT_NEAR(camera->transform().position().y, 4, 1e-4);
    EXPECT_NEAR(camera->orthographicSize, 3, 1e-4);
    EXPECT_FALSE(camera->IsBlending());
}

TEST_F(CameraTest, WithNoVirtualCameraItStaysWhereItIs) {
    camera->transform().SetPosition({2, 3, -10});
    e.RunFrames(2);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 2);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 3);
}

}  // namespace
