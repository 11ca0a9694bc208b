// Frame work times for --timings: percentiles from the histogram, and one entry per frame when asked for.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameWorkTimes.h"

namespace {

using engine::FrameWorkTimes;

struct PercentileCase {
    const char* name;
    std::vector<double> frames;
    double fraction;
    double expected;
};

class FrameWorkPercentileTest : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(FrameWorkPercentileTest, AnswersToABucketsWidth) {
    const PercentileCase& c = GetParam();
    FrameWorkTimes times;
    for (double ms : c.frames) times.Add(ms);
    // The answer is the bucket's upper edge: at most one bucket's width above the true time.
    double answer = times.Percentile(c.fraction);
    EXPECT_GE(answer, c.expected - 1e-9);
    EXPECT_LE(answer, c.expected + FrameWorkTimes::kBucketMilliseconds + 1e-9);
}

std::vector<double> Hundred(double usual, double slow, int slowCount) {
    std::vector<double> frames(static_cast<std::size_t>(100 - slowCount), usual);
    frames.insert(frames.end(), static_cast<std::size_t>(slowCount), slow);
    return frames;
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameWorkPercentileTest,
                         ::testing::Values(PercentileCase{"NoFrames", {}, 0.5, 0},
                                           PercentileCase{"OneFrame", {4.2}, 0.99, 4.2},
                                           // Never above the slowest frame although the bucket's edge is.
                                           PercentileCase{"EdgeClampedToMax", {4.203}, 0.5, 4.203},
                                           PercentileCase{"MedianOfOddCount", {1, 2, 3, 9, 10}, 0.5, 3},
                                           PercentileCase{"OneSlowFrameInAHundredIsNotP99", Hundred(2, 30, 1), 0.99, 2},
                                           PercentileCase{"TwoSlowFramesInAHundredAreP99", Hundred(2, 30, 2), 0.99, 30},
                                           // Past the histogram's end the slowest frame's own time is the answer.
                                           PercentileCase{"BeyondTheLastBucket", Hundred(2, 450, 5), 0.99, 450},
                                           PercentileCase{"NegativeCountsAsZero", {-3}, 1.0, 0}),
                         [](const ::testing::TestParamInfo<PercentileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(FrameWorkTimesTest, SummaryNamesCountPercentilesAndMax) {
    FrameWorkTimes times;
    for (double ms : {1.0, 2.005, 8.5}) times.Add(ms);
    EXPECT_EQ(times.Summary(), "3 frames, p50 2.01 ms, p99 8.50 ms, max 8.50 ms");
}

TEST(FrameWorkTimesTest, TheEngineNotesEachFrameOnlyWhenAsked) {
    engine::EngineOptions options;
    engine::Engine quiet(options);
    quiet.RunFrames(4);
    EXPECT_EQ(quiet.frameWork().count(), 0u);

    options.recordFrameWork = true;
    engine::Engine timed(options);
    timed.RunFrames(4);
    EXPECT_EQ(timed.frameWork().count(), 4u);
    EXPECT_GE(timed.frameWork().max(), 0.0);
}

}  // namespace
