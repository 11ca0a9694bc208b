#pragma once
// A headless engine with one empty scene and an object to animate, stepped at the fixed 1/60 s.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "support/TestScene.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& obj = scene.CreateObject("animated");
    engine::Transform& t = obj.transform();
    engine::TweenManager& tweens = e.tweens();

    // A float tween of `value` from its current value.
    engine::Tween TweenValue(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

}  // namespace tween_test
