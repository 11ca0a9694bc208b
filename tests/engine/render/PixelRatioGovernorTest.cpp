// The drawing buffer's ratio: where it starts, how it steps with the frames, and its floor and ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/PixelRatioGovernor.h"

namespace {

using engine::PixelRatioGovernor;

constexpr double kBudget = 1000.0 / 60.0;
// A phone of 390 × 844 CSS pixels showing the 720 × 1280 screen: 22 logical px are about 11.9 CSS px.
const float kPhoneText = PixelRatioGovernor::kSmallestText * PixelRatioGovernor::CssPerLogical(390, 844, 720, 1280);

// Runs `frames` frames whose interval depends on the ratio in use.
void RunFrames(PixelRatioGovernor& g, int frames, const std::function<double(float)>& interval) {
    for (int i = 0; i < frames; ++i) g.AddFrame(interval(g.ratio()), kBudget);
}

struct StartCase {
    float device;
    float ratio;
};

TEST(PixelRatioGovernor, StartsAtTheDevicesRatioCappedAtTwo) {
    for (StartCase c : {StartCase{1, 1}, StartCase{1.5f, 1.5f}, StartCase{2, 2}, StartCase{3, 2}, StartCase{0, 1},
                        StartCase{std::nanf(""), 1}}) {
        PixelRatioGovernor g;
        g.Reset(c.device, kPhoneText);
        EXPECT_FLOAT_EQ(g.ratio(), c.ratio) << "device ratio " << c.device;
    }
}

TEST(PixelRatioGovernor, TheFloorKeepsTheSmallestTextReadable) {
    PixelRatioGovernor g;
    g.Reset(3, kPhoneText);
    // 12 buffer pixels for text about 11.9 CSS pixels high: a hair over one.
    EXPECT_NEAR(g.floor(), PixelRatioGovernor::kReadableTextPixels / kPhoneText, 1e-5);
    EXPECT_GT(g.floor(), 1.0f);
    // A big desktop page has room to spare: the floor goes under one.
    g.Reset(2, PixelRatioGovernor::kSmallestText * PixelRatioGovernor::CssPerLogical(1080, 1920, 720, 1280));
    EXPECT_LT(g.floor(), 1.0f);
    // Text too small even at the device's best: the floor is the ceiling, never above it.
    g.Reset(1, 4);
    EXPECT_FLOAT_EQ(g.floor(), 1.0f);
}

TEST(PixelRatioGovernor, LongFramesStepDownToTheFloorAndNoFurther) {
    PixelRatioGovernor g;
    g.Reset(3, kPhoneText);
    RunFrames(g, PixelRatioGovernor::kWindow, [](float) { return 40.0; });
    EXPECT_FLOAT_EQ(g.ratio(), 2.0f - PixelRatioGovernor::kStep) << "one step a window";
    RunFrames(g, PixelRatioGovernor::kWindow * 20, [](float) { return 40.0; });
    EXPECT_FLOAT_EQ(g.ratio(), g.floor());
}

TEST(PixelRatioGovernor, OnBudgetFramesKeepTheRatio) {
    PixelRatioGovernor g;
    g.Reset(2, kPhoneText);
    RunFrames(g, 5000, [](float) { return kBudget; });
    EXPECT_FLOAT_EQ(g.ratio(), 2.0f);
    EXPECT_EQ(g.stepsDown() + g.stepsUp(), 0u);
}

TEST(PixelRatioGovernor, OneSlowFrameOrAPageAwayMovesNothing) {
    PixelRatioGovernor g;
    g.Reset(2, kPhoneText);
    int frame = 0;
    // Every tenth frame slow (a picture rasterised), and now and then a page that was hidden for seconds.
    RunFrames(g, 3000, [&frame](float) {
        ++frame;
        if (frame % 500 == 0) return 3000.0;
        return frame % 10 == 0 ? 80.0 : kBudget;
    });
    EXPECT_FLOAT_EQ(g.ratio(), 2.0f);
}

TEST(PixelRatioGovernor, StepsBackUpWhenThereIsRoomAgain) {
    PixelRatioGovernor g;
    g.Reset(2, kPhoneText);
    RunFrames(g, PixelRatioGovernor::kWindow * 2, [](float) { return 40.0; });  // a burst of effects
    ASSERT_FLOAT_EQ(g.ratio(), 1.5f);
    RunFrames(g, PixelRatioGovernor::kFirstWaitUp - 1, [](float) { return kBudget; });
    EXPECT_FLOAT_EQ(g.ratio(), 1.5f) << "not before it has had room for a while";
    RunFrames(g, 1, [](float) { return kBudget; });
    EXPECT_FLOAT_EQ(g.ratio(), 1.75f);
    RunFrames(g, PixelRatioGovernor::kFirstWaitUp * 4, [](float) { return kBudget; });
    EXPECT_FLOAT_EQ(g.ratio(), 2.0f) << "up to where it started, no further";
}

TEST(PixelRatioGovernor, ABrowsersJitterAroundTheBudgetStillCountsAsRoom) {
    PixelRatioGovernor g;
    g.Reset(2, kPhoneText);
    RunFrames(g, PixelRatioGovernor::kWindow * 8, [](float) { return 40.0; });  // loading
    ASSERT_FLOAT_EQ(g.ratio(), g.floor());
    int frame = 0;
    RunFrames(g, 60 * 60, [&frame](float) { return ++frame % 2 ? 14.0 : 19.5; });
    EXPECT_FLOAT_EQ(g.ratio(), 2.0f);
}

TEST(PixelRatioGovernor, SettlesWhereTheFramesFitInsteadOfSeeSawing) {
    PixelRatioGovernor g;
    g.Reset(3, kPhoneText);
    // This device keeps 60 fps up to a ratio of 1.5 only.
    RunFrames(g, 60 * 600, [](float ratio) { return ratio > 1.5f ? 30.0 : kBudget; });
    EXPECT_FLOAT_EQ(g.ratio(), 1.5f);
    // Ten minutes at 60 fps: each failed try up doubles the wait, so only a handful of tries.
    EXPECT_LE(g.stepsUp(), 10u);
}

}  // namespace
