// The analytics vocabulary: each operation reports its fixed name with its keys in order and their values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/services/AnalyticsReporter.h"
#include "game/app/AnalyticsEvents.h"

namespace {

using engine::AnalyticsParams;
using game::AnalyticsEvents;

// Checks what each analytics operation reports and how a report is written as a line of JSON. Each
// EventCase pairs a call with the name and parameters it should produce; the fixture installs a
// recording reporter, the test makes the call, and the one record is compared with the case. The
// line format is tested apart from this, by calling FormatLine directly with no reporter
// installed.
struct EventCase {
    const char* label;
    std::function<void()> report;
    const char* name;
    AnalyticsParams params;
};

class AnalyticsEventsTest : public ::testing::TestWithParam<EventCase> {
protected:
    void SetUp() override { AnalyticsEvents::SetReporter(&recorder); }
    // The reporter is set for the whole AnalyticsEvents class and points into this fixture, so it
    // is cleared before the recorder is destroyed.
    void TearDown() override { AnalyticsEvents::SetReporter(nullptr); }
    engine::RecordingAnalyticsReporter recorder;
};

TEST_P(AnalyticsEventsTest, ReportsItsNameAndParametersInOrder) {
    const EventCase& c = GetParam();
    c.report();
    // Stops the test here on a wrong count, since the lines below index the first record; it also
    // catches an operation that reports twice.
    ASSERT_EQ(recorder.records.size(), 1u);
    EXPECT_EQ(recorder.records[0].name, c.name);
    EXPECT_EQ(recorder.records[0].params, c.params);
}

// The label becomes part of the test name, so it must be unique and hold only characters that
// GoogleTest accepts in names. StartGame is called with three names and must report none of them.
INSTANTIATE_TEST_SUITE_P(
    AnalyticsEvents, AnalyticsEventsTest,
    ::testing::Values(
        EventCase{"StartGameSendsNoNames",
                  [] { AnalyticsEvents::StartGame("Intern", "Clerk", "Manager"); },
                  "start_game",
                  {}},
        EventCase{"CompletetGame", [] { AnalyticsEvents::CompletetGame(7); }, "complete_game", {{"waves", 7}}},
        EventCase{"StartWave", [] { AnalyticsEvents::StartWave(0); }, "start_wave", {{"wave_id", 0}}},
        EventCase{"CompleteWave", [] { AnalyticsEvents::CompleteWave(12); }, "complete_wave", {{"wave_id", 12}}},
        EventCase{"BuyEmployer",
                  [] { AnalyticsEvents::BuyEmployer("Intern"); },
                  "buy_employer",
                  {{"employer_name", std::string("Intern")}}},
        EventCase{"UpgradeEmployer",
                  [] { AnalyticsEvents::UpgradeEmployer("Clerk", 4); },
                  "upgrade_employer",
                  {{"employer_name", std::string("Clerk")}, {"employer_level", 4}}},
        EventCase{"ShowRateUs", [] { AnalyticsEvents::ShowRateUs(); }, "show_rateus", {}},
        EventCase{
            "ShowInter", [] { AnalyticsEvents::ShowInter("lobby"); }, "int_viewed", {{"place", std::string("lobby")}}},
        EventCase{"ShowReward",
                  [] { AnalyticsEvents::ShowReward("chest"); },
                  "rv_viewed",
                  {{"place", std::string("chest")}}}),
    [](const auto& info) { return std::string(info.param.label); });

// employer_name comes before employer_level, the reverse of alphabetical order, so a formatter
// that sorted its keys would fail. Text is quoted and numbers are not.
TEST(AnalyticsEventsLine, TheFileLineKeepsTheParametersInTheirOrder) {
    EXPECT_EQ(engine::JsonlAnalyticsReporter::FormatLine(
                  "upgrade_employer", {{"employer_name", std::string("Clerk")}, {"employer_level", 4}}),
              R"({"event": "upgrade_employer", "params": {"employer_name": "Clerk", "employer_level": 4}})");
    // With no parameters the params key stays, holding an empty object.
    EXPECT_EQ(engine::JsonlAnalyticsReporter::FormatLine("show_rateus", {}),
              R"({"event": "show_rateus", "params": {}})");
}

}  // namespace
