// The analytics log stays one whole JSON object a line whatever the disk does, and a failed write is said
// once while the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/AnalyticsReporter.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A last line without its newline is still returned, so a cut-off write shows up as an extra
// entry. A file that can't be opened gives an empty list.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using testing_support::FileSizeLimit;

// The order of the members matters: the path needs the folder, and the reporter needs the path and
// the list its callback fills. Destruction runs backwards, so the reporter goes before them.
class JsonlAnalyticsReporterTest : public ::testing::Test {
protected:
    testing_support::TempDir dir{"cogwork-analytics"};
    fs::path file = dir / "analytics.jsonl";
    std::vector<std::string> told;
    engine::JsonlAnalyticsReporter reporter{file, [this](const std::string& m) { told.push_back(m); }};
};

TEST_F(JsonlAnalyticsReporterTest, ALineThatDoesNotFitIsNotWrittenAtAll) {
    reporter.Report("level_start", {{"level", 1}});
    ASSERT_EQ(Lines(file).size(), 1u);
    auto size = fs::file_size(file);
    {
        // Ten more bytes fit but the event is over 200 long, so a write could stop partway. The
        // inner braces end the limit before the next event, which has to fit.
        FileSizeLimit limit(size + 10);
        if (!limit.Ok()) GTEST_SKIP() << "cannot lower the file size limit here";
        reporter.Report("level_complete", {{"level", 1}, {"name", std::string(200, 'x')}});
    }
    EXPECT_EQ(fs::file_size(file), size) << "no part of the line is left";
    reporter.Report("level_start", {{"level", 2}});
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(file.string()), std::string::npos) << told[0];
}

TEST_F(JsonlAnalyticsReporterTest, AFailedWriteIsToldOnceAndTheNextEventsAreTried) {
    // A folder at the file's path makes opening it for writing fail.
    fs::create_directories(file);  // in the way of the file
    for (int i = 0; i < 5; ++i) reporter.Report("level_start", {{"level", i}});
    EXPECT_EQ(told.size(), 1u);
    EXPECT_TRUE(reporter.failed());
    fs::remove(file);
    reporter.Report("level_start", {{"level", 9}});
    // One line, not six: the events that failed earlier are lost, not kept for later.
    EXPECT_EQ(Lines(file).size(), 1u) << "a disk that recovers gets the events again";
}

TEST_F(JsonlAnalyticsReporterTest, ALineCutByAnOlderRunIsNotGluedToTheNext) {
    // The reporter already exists when this fragment is written, so it has to notice the missing
    // newline when it reports. Glued together, the two would be one line that isn't JSON.
    std::ofstream(file) << "{\"event\": \"level_start\", \"par";
    reporter.Report("level_start", {{"level", 1}});
    std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(nlohmann::json::accept(lines[1])) << lines[1];
}

}  // namespace
