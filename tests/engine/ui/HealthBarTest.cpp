// The health bar: starts full, clamps, and lets a trail show each drop for a moment.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/ui/HealthBar.h"
#include "engine/ui/Image.h"
#include "support/TestScene.h"

namespace {

// Builds a health bar in a live engine scene and checks its value, its fill image and its trailing
// image. SetUp assigns both child images before Init(100), so each test begins with a full bar of
// 100. UpdateHealth shows in the value and the fill at once, while a falling trail needs frames to
// run before it catches up.
class HealthBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::LoadScene(e, [this](engine::Scene& s) {
            engine::GameObject& obj = s.CreateObject("Bar");
            bar = &obj.AddComponent<engine::HealthBar>();
            bar->fill = &s.CreateObject("Fill", &obj).AddComponent<engine::Image>();
            bar->damageTrail = &s.CreateObject("Trail", &obj).AddComponent<engine::Image>();
        });
        bar->Init(100);
    }
    engine::Engine e;
    engine::HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, InitFillsTheBarToItsMaximum) {
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(bar->fill->fillAmount, 1.0f);
    EXPECT_EQ(bar->damageTrail->fillAmount, 1.0f);
}

TEST_F(HealthBarTest, ValuesAreClampedToTheBar) {
    struct Case {
        float in, shown;
    };
    // Traced through: -30 is held at 0 and fills 0, 250 is held at 100 and fills 1, and 40 passes
    // unchanged and fills 0.4.
    for (Case c : {Case{-30, 0}, Case{250, 100}, Case{40, 40}}) {
        SCOPED_TRACE(c.in);
        bar->UpdateHealth(c.in);
        EXPECT_EQ(bar->value(), c.shown);
        EXPECT_FLOAT_EQ(bar->fill->fillAmount, c.shown / 100);
    }
}

TEST_F(HealthBarTest, TrailHoldsAtTheOldValueThenRunsDownToTheNewOne) {
    bar->UpdateHealth(40);
    EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.4f);
    e.RunFrames(15);  // within the hold
    EXPECT_EQ(bar->trailValue(), 100);
    e.RunFrames(10);
    EXPECT_LT(bar->trailValue(), 100);
    EXPECT_GT(bar->trailValue(), 40);
    e.RunFrames(60);
    EXPECT_EQ(bar->trailValue(), 40);
    EXPECT_FLOAT_EQ(bar->damageTrail->fillAmount, 0.4f);
}

TEST_F(HealthBarTest, RiseMovesTheTrailAlongAtOnce) {
    // The trail gets 120 frames to come down to 20 first; no frame runs after the rise, so 70 must
    // be set by UpdateHealth itself.
    bar->UpdateHealth(20);
    e.RunFrames(120);
    bar->UpdateHealth(70);
    EXPECT_EQ(bar->trailValue(), 70);
}

}  // namespace
