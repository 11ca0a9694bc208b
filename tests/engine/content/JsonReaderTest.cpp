/*
 * Reads small in-memory documents through JsonReader and checks the values and, above all, the
 * errors. Two tables hold a lambda per case that performs one faulty read, and their tests compare
 * the ContentError with the expected path and text: one for missing or mistyped fields, one for
 * numbers out of range. Single tests cover fallbacks, files that cannot be loaded and range
 * limits. The last one opens a ContentProblems scope, in which faults are gathered in a list and
 * reading goes on, and checks that they throw again once it closes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/content/ContentProblems.h"
#include "engine/content/JsonReader.h"
#include "support/TempDir.h"

namespace {

using engine::ContentError;
using engine::JsonReader;
using nlohmann::json;

// The first unit is well formed and the second holds the faults: a cost beyond 2147483647, the
// largest 32-bit int, and strings where a number and a flag belong.
const json kDoc = json::parse(R"({
  "units": [{"name": "clerk", "cost": 12, "speed": 0.8, "boss": false},
            {"name": "intern", "cost": 3000000000, "speed": "fast", "boss": "no"}],
  "title": "Office"
})");

// A read that must throw, with the exact path and a part of the message it must give.
struct ReadCase {
    const char* name;
    std::function<void(const JsonReader&)> read;
    const char* field;
    const char* problem;
};
// Test names in listings show the case, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonReaderFaultTest : public ::testing::TestWithParam<ReadCase> {};

// The reader is built on a parsed document, so the file name is only the label that errors carry.
TEST_P(JsonReaderFaultTest, ReportsTheFieldPathAndTheProblem) {
    JsonReader root(kDoc, "defs/units.json");
    try {
        GetParam().read(root);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "defs/units.json");
        EXPECT_EQ(e.field(), GetParam().field);
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// Paths grow with each step: ArrayField("units")[0].Int("level") is reported as units[0].level. In
// ObjectExpected the path stops at title, because title itself has the wrong type and size is
// never reached. StringForANumber passes a fallback of 1.0 and still has to fail, as a fallback
// does not excuse a wrong type.
INSTANTIATE_TEST_SUITE_P(
    JsonReader, JsonReaderFaultTest,
    ::testing::Values(
        ReadCase{"MissingField", [](const JsonReader& r) { r.ArrayField("units")[0].Int("level"); },
                 "units[0].level", "missing field"},
        ReadCase{"IntegerTooLarge", [](const JsonReader& r) { r.ArrayField("units")[1].Int("cost"); },
                 "units[1].cost", "out of range"},
        ReadCase{"StringForANumber",
                 [](const JsonReader& r) { r.ArrayField("units")[1].Float("speed", 1.0f); }, "units[1].speed",
                 "expected a number, got a string"},
        ReadCase{"DecimalForAnInteger", [](const JsonReader& r) { r.ArrayField("units")[0].Int("speed"); },
                 "units[0].speed", "expected an integer, got a decimal number"},
        ReadCase{"StringForAFlag", [](const JsonReader& r) { r.ArrayField("units")[1].Bool("boss"); },
                 "units[1].boss", "expected true or false"},
        ReadCase{"ObjectExpected", [](const JsonReader& r) { r.Field("title").Int("size"); }, "title",
                 "expected an object, got a string"},
        ReadCase{"ArrayExpected", [](const JsonReader& r) { r.ArrayField("title"); }, "title",
                 "expected an array"},
        ReadCase{"UnknownField",
                 [](const JsonReader& r) {
                     // The list leaves out boss, which the first unit has. The path names that
                     // extra field itself, not the object around it.
                     r.ArrayField("units")[0].AllowOnly({"name", "cost", "speed"});
                 },
                 "units[0].boss", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

// A null counts as absent, so "a" gives the fallback 7 just as the missing "c" does, while "b"
// keeps its own 4. A missing optional array reads as an empty one.
TEST(JsonReader, OptionalFieldsFallBackOnlyWhenAbsentOrNull) {
    json doc = json::parse(R"({"a": null, "b": 4})");
    JsonReader r(doc, "x.json");
    EXPECT_EQ(r.Int("a", 7), 7);
    EXPECT_EQ(r.Int("b", 7), 4);
    EXPECT_EQ(r.Int("c", 7), 7);
    EXPECT_TRUE(r.OptionalArrayField("c").empty());
}

TEST(JsonReader, LoadingAMissingOrBrokenFileNamesIt) {
    testing_support::TempDir dir;
    // Cut off after the colon, so the file opens but does not parse.
    dir.Write("broken.json", "{\"a\": ");
    for (const char* name : {"absent.json", "broken.json"}) {
        try {
            // The second argument is the name that errors report, which keeps the temporary
            // folder's path out of e.file().
            JsonReader::LoadFile(dir / name, name);
            FAIL() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), name);
            // The fault concerns the file as a whole, so no field is named.
            EXPECT_EQ(e.field(), "");
        }
    }
}

}  // namespace

namespace {

using engine::ContentProblems;

// -1e30 fits into a float, so only the reader's default range can refuse it. The huge value is
// 2^64 - 1, the largest unsigned 64-bit number; taken as signed it would turn into -1 and slip
// through as a valid int.
const json kNumbers = json::parse(R"({"energy": 1000, "speed": -1e30, "count": 7, "huge": 18446744073709551615,
                                      "sprite": "none"})");

struct RangeCase {
    const char* name;
    std::function<void(const JsonReader&)> read;
    const char* field;
    const char* said;  // the value and the range, as the message gives them
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class JsonReaderRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Besides the path, the message must give the offending value, the limits where the case names
// them, and the file.
TEST_P(JsonReaderRangeTest, AValueOutOfItsRangeNamesTheValueAndTheRange) {
    JsonReader root(kNumbers, "defs/employees.json");
    try {
        GetParam().read(root);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), GetParam().field);
        EXPECT_NE(std::string(e.what()).find(GetParam().said), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("defs/employees.json"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(JsonReader, JsonReaderRangeTest,
                         ::testing::Values(RangeCase{"FloatAboveItsOwnRange",
                                                     [](const JsonReader& r) {
                                                         // The fallback of 0.1 is for an absent field only; a
                                                         // value that is there but too large is an error.
                                                         r.Float("energy", 0.1f, {0, 4});
                                                     },
                                                     "energy", "1000 is out of range (0 to 4)"},
                                           RangeCase{"IntBelowItsOwnRange",
                                                     [](const JsonReader& r) {
                                                         // The fallback 3 lies outside the range as well, yet
                                                         // the message has to speak of the 7 that was read.
                                                         r.Int("count", 3, {10, 20});
                                                     },
                                                     "count", "7 is out of range (10 to 20)"},
                                           // Every number has a range, even one the caller gave none.
                                           RangeCase{"FloatPastTheDefaultRange",
                                                     [](const JsonReader& r) { r.Float("speed"); }, "speed",
                                                     "-1e+30 is out of range"},
                                           RangeCase{"UnsignedPastEveryInt", [](const JsonReader& r) { r.Int("huge"); },
                                                     "huge", "out of range"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both limits belong to the range: 7 is accepted by {7, 7} and 1000 by {0, 1000}. Passing nullopt
// gives a range without giving a fallback.
TEST(JsonReader, AValueInsideItsRangeIsReadAsItIs) {
    JsonReader root(kNumbers, "f.json");
    EXPECT_EQ(root.Int("count", std::nullopt, {7, 7}), 7);
    EXPECT_FLOAT_EQ(root.Float("energy", std::nullopt, {0, 1000}), 1000.0f);
}

TEST(JsonReader, WhileCollectingEveryProblemIsRecordedAndReadingGoesOn) {
    JsonReader root(kNumbers, "f.json");
    ContentProblems problems;
    {
        // Collecting lasts as long as this object lives, hence the inner block around the reads.
        ContentProblems::Scope scope(problems);
        EXPECT_FLOAT_EQ(root.Float("energy", 0.1f, {0, 4}), 4.0f) << "the nearest value in range";
        // Read without a range, -1e30 is raised to the lower limit of the default one.
        EXPECT_FLOAT_EQ(root.Float("speed"), JsonReader::kAnyFloat.min);
        // Report throws outside a scope; here it only adds its message, with the field's path in
        // front.
        root.Field("sprite").Report("unknown sprite \"none\"");
        // An absent field has no nearest value to go on with, so this read runs inside Attempt and
        // the test carries on after it.
        ContentProblems::Attempt([&] { root.Field("missing"); });
        ContentProblems::Attempt([&] { root.Float("energy", 0.1f, {0, 4}); });  // the same fault again
    }
    // Five faults but four messages, because the repeated energy fault is kept once. The messages
    // stay in the order of the reads, which the indexes below rely on.
    ASSERT_EQ(problems.Messages().size(), 4u);
    EXPECT_NE(problems.Messages()[0].find("f.json: energy: 1000 is out of range"), std::string::npos);
    EXPECT_NE(problems.Messages()[2].find("sprite: unknown sprite"), std::string::npos);
    EXPECT_NE(problems.Messages()[3].find("missing: missing field"), std::string::npos);
    EXPECT_THROW(root.Float("energy", 0.1f, {0, 4}), ContentError) << "the scope is closed: faults throw again";
    EXPECT_THROW(root.Field("sprite").Report("x"), ContentError);
}

}  // namespace
