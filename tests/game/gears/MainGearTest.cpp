#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "GearFieldFixture.h"

using gears_testing::FreeGear;
using gears_testing::GearField;

namespace {

// Mean spacing of the ticks after the first few, which still carry the start-up speed.
double SteadyTickInterval(const std::vector<double>& ticks) {
    if (ticks.size() < 6) return 0;
    return (ticks.back() - ticks[3]) / static_cast<double>(ticks.size() - 4);
}

class MainGearPaceTest : public GearField, public ::testing::WithParamInterface<float> {
protected:
    MainGearPaceTest() : GearField(1.0f / GetParam()) {}
};

}  // namespace

// Each tick stalls the gear to a 24th of its speed, so a fixed spot is ticked far less often than the
// 0.125 s that eight teeth at 60 rpm would give.
TEST_P(MainGearPaceTest, GearAtAFixedSpotIsTickedAboutEveryFortyEightHundredths) {
    AddMainGear();
    FreeGear& gear = AddPlacedGear({1.0f, 0});
    RunSeconds(12);
    ASSERT_GE(gear.stepRequests.size(), 10u);
    RecordProperty("tick_interval", std::to_string(SteadyTickInterval(gear.stepRequests)));
    EXPECT_NEAR(SteadyTickInterval(gear.stepRequests), 0.48, 0.03);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MainGearPaceTest, ::testing::Values(30.0f, 60.0f, 144.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "fps"; });

TEST_F(GearField, TickStallsTheMainGearWhichThenRecoversTowardItsNominalSpeed) {
    game::MainGear& main = AddMainGear();
    FreeGear& gear = AddPlacedGear({1.0f, 0});
    while (gear.stepRequests.empty()) e.Step();
    // Ticks arrive in the physics step, before the frame's own turning has recovered a little.
    float stall = 60.0f / 24.0f;
    EXPECT_FLOAT_EQ(main.TargetRpm(), stall + (60.0f - stall) * 1.2f / 60.0f);
    e.RunFrames(10);
    float recovering = main.TargetRpm();
    EXPECT_GT(recovering, 2.5f);
    EXPECT_LT(recovering, 60.0f);
}

TEST_F(GearField, ColliderWithoutADrivenGearLeavesTheSpeedUnchanged) {
    game::MainGear& main = AddMainGear();
    engine::GameObject& unit = scene->CreateObject("Unit");
    unit.transform().SetPosition({1.0f, 0, 0});
    unit.AddComponent<engine::CircleCollider2D>().radius = gears_testing::kGearCollider;
    RunSeconds(3);
    EXPECT_FLOAT_EQ(main.TargetRpm(), 60.0f);
}

TEST_F(GearField, TheTouchedGearStepsClockwiseWithNoOffset) {
    AddMainGear();
    FreeGear& gear = AddPlacedGear({1.0f, 0});
    Settle();
    gear.stepRequests.clear();
    while (gear.stepRequests.empty()) e.Step();
    EXPECT_TRUE(gear.Clockwise());
    EXPECT_FLOAT_EQ(gear.TargetAngle(), -45.0f);
}

// The gear touched by the main gear is still turning (0.8 s) when the next tick comes (0.48 s), so it
// steps only on every second tick.
TEST_F(GearField, TouchedGearStepsOnEverySecondTick) {
    AddMainGear();
    FreeGear& gear = AddPlacedGear({1.0f, 0});
    RunSeconds(10);
    std::size_t ticks = gear.stepRequests.size();
    float steps = -gear.TargetAngle() / 45.0f;
    EXPECT_NEAR(steps, std::ceil(ticks / 2.0), 1.0);
}

TEST(MainGearAngle, StaysWithinAFullTurnAtAnyFrameTime) {
    for (float frameTime : {1.0f / 144, 1.0f / 60, 1.0f / 30, 0.1f, 0.333f}) {
        engine::EngineOptions options;
        options.fixedFrameTime = frameTime;
        engine::Engine e(options);
        testing_support::LoadScene(e, [](engine::Scene&) {});
        engine::GameObject& obj = e.activeScene()->CreateObject("MainGear");
        game::MainGearLayout fast;
        fast.rpm = 997;  // many turns a frame at the slow frame times
        game::MainGear& gear = game::BuildMainGearMechanism(obj, fast);
        gear.Init();
        for (int i = 0; i < 2000; ++i) {
            e.Step();
            ASSERT_GE(gear.Angle(), 0.0f) << "frame time " << frameTime;
            ASSERT_LE(gear.Angle(), 360.0f) << "frame time " << frameTime;
        }
        EXPECT_FLOAT_EQ(gear._Rotor->localEulerAngles().z, gear.Angle());
    }
}
