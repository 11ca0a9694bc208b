/*
 * Checks the formatter that fills numbered placeholders in a pattern from a list of doubles. Each
 * case pairs a pattern and its arguments with the exact text expected, and one parameterised test
 * compares the two.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/lobby/LobbyText.h"

namespace {

struct FormatCase {
    const char* pattern;
    std::vector<double> args;
    const char* expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class LobbyTextFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LobbyTextFormat, FillsThePlaceholders) {
    EXPECT_EQ(game::LobbyText::Format(GetParam().pattern, GetParam().args), GetParam().expected);
}

// A half rounds to the even neighbour, so 32.5 with F0 gives 32. The number in the braces picks
// the argument, whatever its place in the text. Braces that cannot be filled stay as written: an
// index past the list, a name, an unclosed brace or the G3 format.
INSTANTIATE_TEST_SUITE_P(Lobby, LobbyTextFormat,
                         ::testing::Values(FormatCase{"Level: {0}", {7}, "Level: 7"},
                                           FormatCase{"Level: {0} (max)", {10}, "Level: 10 (max)"},
                                           FormatCase{"Power: {0:F0}", {32.5}, "Power: 32"},
                                           FormatCase{"Armor: {0:F2}", {1.2}, "Armor: 1.20"},
                                           FormatCase{"Attack speed: {0:F2}", {1.4641}, "Attack speed: 1.46"},
                                           FormatCase{"{0}/{1}", {3, 10}, "3/10"},
                                           FormatCase{"FLOOR {0}", {-2}, "FLOOR -2"},
                                           FormatCase{"{1} before {0}", {1, 2}, "2 before 1"},
                                           FormatCase{"{2} has no argument", {1}, "{2} has no argument"},
                                           FormatCase{"{x} and {", {1}, "{x} and {"},
                                           FormatCase{"{0:G3}", {1}, "{0:G3}"}));

}  // namespace
