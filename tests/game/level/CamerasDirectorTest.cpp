/*
 * Checks that the director keeps one virtual camera enabled at a time, picked by name, and that
 * the main camera follows it. The fixture builds a small scene with a main camera and three
 * virtual ones, listed in CineCams in the order of creation. Tests switch through SetCamActive and
 * read the enabled flags at once, but step the engine before reading the main camera's position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/level/CamerasDirector.h"
#include "support/TestScene.h"

namespace {

using game::CamerasDirector;

class CamerasDirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::LoadScene(e, [this](engine::Scene& s) {
            engine::GameObject& main = s.CreateObject("Main Camera");
            main.transform().SetPosition({0, 0, -10});
            camera = &main.AddComponent<engine::Camera>();
            engine::GameObject& obj = s.CreateObject("Cameras");
            director = &obj.AddComponent<CamerasDirector>();
            // Each virtual camera stands one unit higher than the one before, at 0, 1 and 2, so
            // the main camera's y tells which one it shows.
            float y = 0;
            for (const char* name : {"CM choise", "CM game", "CM spare"}) {
                engine::GameObject& cam = obj.CreateChild(name);
                cam.transform().SetPosition({0, y++, -10});
                director->CineCams.push_back(&cam.AddComponent<engine::VirtualCamera>());
            }
        });
    }
    // Lists all enabled cameras and not just the active one, so a camera wrongly left on shows up
    // as an extra name.
    std::vector<std::string> Enabled() const {
        std::vector<std::string> names;
        for (auto* cam : director->CineCams)
            if (cam->enabled()) names.push_back(cam->gameObject().name());
        return names;
    }

    engine::Engine e;
    engine::Camera* camera = nullptr;
    CamerasDirector* director = nullptr;
};

TEST_F(CamerasDirectorTest, StartsWithOnlyTheFirstCameraEnabled) {
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"CM choise"}));
    ASSERT_NE(director->ActiveCam(), nullptr);
    EXPECT_EQ(director->ActiveCam()->gameObject().name(), "CM choise");
    e.Step();
    EXPECT_FLOAT_EQ(camera->transform().position().y, 0);
}

TEST_F(CamerasDirectorTest, EnablesOneCameraAtATimeByName) {
    for (const char* name : {"CM game", "CM spare", "CM choise", "CM game"}) {
        director->SetCamActive(name);
        EXPECT_EQ(Enabled(), (std::vector<std::string>{name}));
        EXPECT_EQ(director->ActiveCam()->gameObject().name(), name);
    }
    e.Step();
    EXPECT_FLOAT_EQ(camera->transform().position().y, 1) << "the main camera shows the enabled one";
}

TEST_F(CamerasDirectorTest, SwitchingToTheActiveCameraChangesNothing) {
    engine::VirtualCamera* before = director->ActiveCam();
    // Kept for comparison, because the same camera being active does not show whether it was
    // enabled a second time.
    auto activation = before->activation();
    director->SetCamActive("CM choise");
    EXPECT_EQ(director->ActiveCam(), before);
    EXPECT_EQ(before->activation(), activation) << "not re-enabled";
}

TEST_F(CamerasDirectorTest, ATargetBecomesTheLookAtOfTheNewCamera) {
    engine::GameObject& target = e.activeScene()->CreateObject("target");
    target.transform().SetPosition({3, 7, 0});
    director->SetCamActive("CM game", &target.transform());
    e.Step();
    // x and y come from the target at 3, 7, not from the camera's own place at 0, 1.
    EXPECT_FLOAT_EQ(camera->transform().position().x, 3);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 7);
}

TEST_F(CamerasDirectorTest, AnUnknownNameLeavesEveryCameraDisabled) {
    director->SetCamActive("CM nowhere");
    EXPECT_TRUE(Enabled().empty());
    // No camera is enabled at this point, and a known name must still work from there.
    director->SetCamActive("CM game");
    EXPECT_EQ(Enabled(), (std::vector<std::string>{"CM game"}));
}

}  // namespace
