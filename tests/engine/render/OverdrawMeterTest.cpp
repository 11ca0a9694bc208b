// The overdraw figure: what each draw call covers inside the screen and its clip, over the screen's area.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/OverdrawMeter.h"

namespace {

using engine::OverdrawMeter;
using engine::Rect;

struct CoverCase {
    const char* name;
    std::vector<Rect> drawn;
    bool clipped;
    Rect clip;
    // The expected sum of visible areas divided by the screen's, which is 100 by 200 here, or
    // 20,000 square px.
    double screens;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class OverdrawCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OverdrawCoverTest, CountsOnlyWhatLandsOnTheScreen) {
    const CoverCase& c = GetParam();
    OverdrawMeter meter;
    meter.BeginFrame(100, 200);
    // A null clip leaves the screen's edges as the only limit.
    for (const Rect& r : c.drawn) meter.Add(r, c.clipped ? &c.clip : nullptr);
    EXPECT_NEAR(meter.current(), c.screens, 1e-9);
}

// LayersAddUp is 1 + 1 + 0.25, because the quarter-size layer covers 5,000 of 20,000.
// ClipOutsideTheScreen leaves rows 190 to 200 across the full width, 1,000 of 20,000 or 0.05. Of
// the two rectangles wholly off the screen, one starts exactly at the right edge and the other
// ends one pixel above the top.
INSTANTIATE_TEST_SUITE_P(
    Overdraw, OverdrawCoverTest,
    ::testing::Values(
        CoverCase{"NothingDrawn", {}, false, {}, 0.0}, CoverCase{"OneFullScreen", {{0, 0, 100, 200}}, false, {}, 1.0},
        CoverCase{"LayersAddUp", {{0, 0, 100, 200}, {0, 0, 100, 200}, {0, 0, 50, 100}}, false, {}, 2.25},
        // Art hanging over the edges costs only its part on the screen.
        CoverCase{"HangsOverEveryEdge", {{-50, -50, 200, 300}}, false, {}, 1.0},
        CoverCase{"WhollyOffScreen", {{100, 0, 40, 40}, {0, -41, 40, 40}}, false, {}, 0.0},
        CoverCase{"ClippedToAPanel", {{0, 0, 100, 200}}, true, {0, 0, 100, 50}, 0.25},
        CoverCase{"ClipOutsideTheScreen", {{0, 0, 100, 200}}, true, {-10, 190, 200, 100}, 0.05},
        CoverCase{
            "EmptyAndInvalidRects", {{0, 0, 0, 200}, {0, 0, 100, -5}, {std::nanf(""), 0, 10, 10}}, false, {}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overdraw, KeepsEachFramesFigureForTheRunsSummary) {
    OverdrawMeter meter;
    // For 3.0 the first rectangle is 300 high but counts as one screen, and the loop adds two
    // more. The four figures 1, 2, 3 and 2 have a mean of 2.
    for (double screens : {1.0, 2.0, 3.0, 2.0}) {
        meter.BeginFrame(100, 100);
        meter.Add({0, 0, 100, static_cast<float>(100 * screens)});                  // clipped to one screen...
        for (int extra = 1; extra < screens; ++extra) meter.Add({0, 0, 100, 100});  // ...so layers add the rest
        meter.EndFrame();
    }
    EXPECT_EQ(meter.frames(), 4u);
    EXPECT_NEAR(meter.mean(), 2.0, 1e-9);
    EXPECT_NEAR(meter.max(), 3.0, 1e-9);
    // The middle of 1, 2, 2, 3 is 2. Percentiles are allowed to be off by one bucket's width,
    // unlike the mean and the maximum.
    EXPECT_NEAR(meter.Percentile(0.5), 2.0, OverdrawMeter::kBucketWidth + 1e-9);
    EXPECT_NE(meter.Summary().find("4 frames"), std::string::npos) << meter.Summary();
}

TEST(Overdraw, AFrameWithNoScreenIsNotKept) {
    OverdrawMeter meter;
    // A width of 0 gives a screen with no area to divide by, so the frame is dropped when it ends.
    // With no frame kept, a percentile is 0.
    meter.BeginFrame(0, 100);
    meter.Add({0, 0, 10, 10});
    meter.EndFrame();
    EXPECT_EQ(meter.frames(), 0u);
    EXPECT_EQ(meter.Percentile(0.5), 0.0);
}

}  // namespace
