// Fitting a text to its box: left alone when it fits, broken at spaces when the box has room for more
// lines, shrunk when it has not, and never below the smallest size, where it is the best that can be done.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/TextFit.h"

namespace {

using game::TextFit;

// Every character half as wide as the line is tall.
float HalfWide(const std::string& line, float size) { return static_cast<float>(line.size()) * size * 0.5f; }

struct FitCase {
    const char* name;
    const char* text;
    float width, height, design, min;
    const char* fitted;
    float size;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, GivesTheLargestSizeThatFits) {
    const FitCase& c = GetParam();
    TextFit::Fitted f = TextFit::Fit(c.text, c.width, c.height, c.design, c.min, HalfWide);
    EXPECT_EQ(f.text, c.fitted);
    EXPECT_NEAR(f.fontSize, c.size, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    TextFit, Fit,
    ::testing::Values(
        // 10 characters at 20: 100 wide.
        FitCase{"FitsAsItIs", "abcde fghi", 100, 20, 20, 10, "abcde fghi", 20},
        FitCase{"BreaksWhenTwoLinesFit", "abcde fghi", 60, 40, 20, 10, "abcde\nfghi", 20},
        // One line tall: 10 characters in 60 need size 12 at most; shrinking by 8 % a step from 20, the
        // first size under it is 20 × 0.92^7.
        FitCase{"ShrinksWhenOnlyOneLineFits", "abcde fghi", 60, 20, 20, 10, "abcde fghi", 11.16f},
        FitCase{"StopsAtTheSmallestSize", "abcdefghijklmnopqrst", 60, 20, 20, 15, "abcdefghijklmnopqrst", 15},
        FitCase{"KeepsItsOwnLineBreaks", "ab\ncd", 100, 40, 20, 10, "ab\ncd", 20},
        FitCase{"AnEmptyTextFitsAnyBox", "", 0, 0, 20, 10, "", 20}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
