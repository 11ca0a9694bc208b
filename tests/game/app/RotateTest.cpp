// Turning decorations: RotateObj on real time with its own or drawn axes, RotateImage's full turns.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/loop/Engine.h"
#include "game/app/RotateImage.h"
#include "game/app/RotateObj.h"
#include "support/TestScene.h"

namespace {

using game::RotateObj;

// Steps an engine through a known number of frames and compares the angle about z with the one
// worked out by hand, at 60 frames a second. RotateObj piles up whole turns, while RotateImage
// goes back to its start after each one, so the two need different expected values after the first
// turn.
TEST(RotateObj, TurnsByItsAxisEachLoopOnRealTime) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& obj = scene.CreateObject("Gear");
    auto& rotate = obj.AddComponent<RotateObj>();
    rotate._Speed = 1;
    rotate._RotateAxe = {0, 0, 360};
    e.time().timeScale = 0;  // a paused game's decorations go on turning
    // Thirty frames are half a second: half of one 360-degree loop, so 180. Sixty more make one
    // and a half loops, so 540.
    e.RunFrames(30);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 180, 1);
    e.RunFrames(60);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 540, 1) << "each loop adds a whole turn, it does not jump back";
}

TEST(RotateObj, RandomAxesDifferPerInstanceAndStayFixed) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    std::vector<RotateObj*> gears;
    for (int i = 0; i < 4; ++i) {
        auto& rotate = scene.CreateObject("Gear").AddComponent<RotateObj>();
        // Set before the first step, because the axes are drawn when the component starts.
        rotate._Random = true;
        gears.push_back(&rotate);
    }
    e.Step();
    std::set<std::tuple<float, float, float>> axes;
    for (RotateObj* g : gears) {
        engine::Vec3 a = g->_RotateAxe;
        for (float c : {a.x, a.y, a.z}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 360);
        }
        axes.insert({a.x, a.y, a.z});
    }
    // Equal axes would merge in the set and leave it smaller than the list.
    EXPECT_EQ(axes.size(), gears.size());
    engine::Vec3 first = gears[0]->_RotateAxe;
    e.RunFrames(400);
    EXPECT_EQ(gears[0]->_RotateAxe.x, first.x) << "drawn once, when it starts";
    EXPECT_EQ(gears[0]->_RotateAxe.z, first.z);
}

TEST(RotateImage, MakesAFullTurnInTenSecondsAndStartsAgain) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& obj = scene.CreateObject("Mark");
    obj.AddComponent<game::RotateImage>();
    e.RunFrames(300);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 180, 1);
    // 650 frames in all: 600 finish the turn, and the 50 left at 0.6 degrees each give 30.
    e.RunFrames(350);
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 30, 1) << "a restart, not an ever-growing angle";
}

}  // namespace
