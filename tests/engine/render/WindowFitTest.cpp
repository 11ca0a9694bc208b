/*
 * Checks that FitWindow shrinks a wished size to the usable screen with one scale for both sides,
 * leaves it alone when it fits or the screen is unknown, and returns at least one pixel.
 */
#include <gtest/gtest.h>

#include "engine/render/WindowFit.h"

namespace engine {
namespace {

struct FitCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    WindowSize wished;
    WindowSize usable;
    WindowSize expected;
};

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, KeepsTheShapeAndStaysOnTheScreen) {
    const FitCase& c = GetParam();
    WindowSize got = FitWindow(c.wished, c.usable);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
}

// For 450x800 on 1280x690 the height decides: 690/800 = 0.8625, and 450 * 0.8625 = 388.125 gives
// 388.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowFitTest,
                         testing::Values(FitCase{"fits", {450, 800}, {1920, 1080}, {450, 800}},
                                         FitCase{"exactly_fits", {450, 800}, {450, 800}, {450, 800}},
                                         FitCase{
                                             "too_tall_for_a_landscape_screen", {450, 800}, {1280, 690}, {388, 690}},
                                         FitCase{"too_wide", {800, 450}, {400, 1000}, {400, 225}},
                                         FitCase{"too_big_both_ways", {1000, 2000}, {500, 500}, {250, 500}},
                                         FitCase{"unknown_screen_keeps_the_wish", {450, 800}, {0, 0}, {450, 800}},
                                         FitCase{"nonsense_wish_becomes_one_pixel", {0, -5}, {100, 100}, {1, 1}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
