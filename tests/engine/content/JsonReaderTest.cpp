#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/content/JsonReader.h"
#include "support/TempDir.h"

namespace {

using engine::ContentError;
using engine::JsonReader;
using nlohmann::json;

const json kDoc = json::parse(R"({
  "units": [{"name": "clerk", "cost": 12, "speed": 0.8, "boss": false},
            {"name": "intern", "cost": 3000000000, "speed": "fast", "boss": "no"}],
  "title": "Office"
})");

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
                     r.ArrayField("units")[0].AllowOnly({"name", "cost", "speed"});
                 },
                 "units[0].boss", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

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
    dir.Write("broken.json", "{\"a\": ");
    for (const char* name : {"absent.json", "broken.json"}) {
        try {
            JsonReader::LoadFile(dir / name, name);
            FAIL() << name << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), name);
            EXPECT_EQ(e.field(), "");
        }
    }
}

}  // namespace
