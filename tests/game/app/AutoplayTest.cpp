// The autoplay as the program runs it: the bot plays a real battle headless, and the report and the trace
// say what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "game/economy/BalanceManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays through the same Application the program uses, then reads back the files it wrote. Tests
// that need other rules call UseContentCopy first, then EditDefs, then Play.
class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        options.headless = true;
        options.autoplay = true;
        // One wave keeps a run short; tests that need a different end set their own limit before
        // Play.
        options.maxWaves = 1;
        options.dataDir = (dir / "data").string();
    }

    // Everything one run left behind, held in memory so that the next run may overwrite the files.
    // The trace stays as raw text, which lets two runs be compared character by character.
    struct Run {
        int status = 0;
        json report;
        std::vector<std::string> trace;
        std::string err;
    };

    // Each call writes the report and trace to the same paths and returns their contents. The data
    // folder is not cleared in between, so a second run in one test starts with whatever the first
    // one saved.
    Run Play(std::uint64_t seed) {
        options.seed = seed;
        options.report = (dir / "report.json").string();
        options.trace = (dir / "trace.jsonl").string();
        std::ostringstream out, err;
        Run run;
        run.status = game::Application(options, out, err).Run();
        run.err = err.str();
        std::ifstream report(options.report);
        // An empty or broken report becomes a discarded value instead of an exception, so the test
        // can still show the status and error text first.
        run.report = json::parse(report, nullptr, /*allow_exceptions=*/false);
        std::ifstream trace(options.trace);
        for (std::string line; std::getline(trace, line);) run.trace.push_back(line);
        return run;
    }

    // Call it once per test: without an overwrite option, fs::copy fails on files that already
    // exist. Until it is called, the options keep their default content folder.
    void UseContentCopy() {
        fs::copy(COGWORK_TEST_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        options.contentDir = (dir / "content").string();
    }
    // Works on the copy only, so UseContentCopy must come first. The input stream is gone by the
    // end of its statement, before the output stream truncates the same file.
    void EditDefs(const std::string& file, const std::function<void(json&)>& edit) {
        fs::path path = dir / "content" / "defs" / file;
        json defs = json::parse(std::ifstream(path));
        edit(defs);
        std::ofstream(path) << defs.dump(2);
    }

    // Real elapsed time differs between equal runs. The report is taken by value, so the caller's
    // own keeps the field.
    static json WithoutWallTime(json report) {
        report.erase("wall_seconds");
        return report;
    }

    testing_support::TempDir dir{"cogwork-autoplay"};
    game::CommandLineOptions options;
};

TEST_F(AutoplayTest, TheBotNeverSeesTheLessonsNorChangesTheSavedSpeed) {
    Run run = Play(5);
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream saved(dir / "data" / "prefs.json");
    json prefs = json::parse(saved, nullptr, /*allow_exceptions=*/false);
    // contains() is false on anything but an object, so without this check a missing or broken
    // save would pass every line below.
    ASSERT_TRUE(prefs.is_object());
    for (const char* key : {"hint_first_gear", "hint_start_wave", "hint_merge", "hint_transmitter", "game_speed"})
        EXPECT_FALSE(prefs.contains(key)) << key;
}

TEST_F(AutoplayTest, TheReportCarriesEveryFieldWithItsKind) {
    Run run = Play(3);
    ASSERT_EQ(run.status, 0) << run.err;
    const json& r = run.report;
    ASSERT_TRUE(r.is_object()) << "the report is not one JSON object";
    // These are counts, so a value written with a decimal point, such as 3.0, fails here; the two
    // durations further down may be any number.
    for (const char* key : {"seed", "waves_reached", "waves_completed", "enemies_killed", "units_spawned", "ticks",
                            "donuts_final", "hearts_left", "frames"})
        EXPECT_TRUE(r.contains(key) && r[key].is_number_integer()) << key;
    for (const char* key : {"sim_seconds", "wall_seconds"}) EXPECT_TRUE(r.contains(key) && r[key].is_number()) << key;
    ASSERT_TRUE(r.contains("reward") && r["reward"].is_object());
    EXPECT_TRUE(r["reward"]["paper_clips"].is_number_integer());
    EXPECT_TRUE(r["reward"]["coffee_points"].is_number_integer());

    EXPECT_EQ(r["seed"], 3);
    EXPECT_GT(r["units_spawned"], 0) << "the bot bought no spawn gear that released anyone";
    EXPECT_GT(r["ticks"], 0);
    EXPECT_GE(r["hearts_left"], 0);
    EXPECT_LE(r["hearts_left"], 10);
    EXPECT_GE(r["donuts_final"], 0);
    // Simulated time runs at the fixed frame time, whatever the machine's speed.
    EXPECT_NEAR(r["sim_seconds"].get<double>(), r["frames"].get<double>() / 60.0, 1e-3);
}

// The run stops on a completed wave, not on the start of the next one, so reached and completed
// agree. With a limit of 2, both are 2 and the list holds two entries, the last of them won.
TEST_F(AutoplayTest, MaxWavesStopsAfterThatManyWaves) {
    for (int waves : {1, 2}) {
        options.maxWaves = waves;
        Run run = Play(5);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.report["end"], "max_waves") << "wave " << waves;
        EXPECT_EQ(run.report["waves_completed"], waves);
        EXPECT_EQ(run.report["waves_reached"], waves);
        EXPECT_EQ(run.report["reward"]["paper_clips"], 0) << "the level did not end, so it paid nothing";
        // This must be an ASSERT, because back() on an empty array is undefined.
        ASSERT_EQ(run.report["waves"].size(), static_cast<std::size_t>(waves));
        EXPECT_TRUE(run.report["waves"].back()["won"].get<bool>());
    }
}

// Reports are compared without their wall time, but traces are compared whole, so the order of
// events and the text of each line must repeat too.
TEST_F(AutoplayTest, TheSameSeedGivesTheSameRunAndAnotherSeedItsOwn) {
    Run first = Play(11);
    Run again = Play(11);
    Run other = Play(12);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(WithoutWallTime(first.report), WithoutWallTime(again.report));
    EXPECT_EQ(first.trace, again.trace);
    // Pitches and shakes come from the seeded generator, so another seed leaves another trace.
    EXPECT_NE(first.trace, other.trace);
}

TEST_F(AutoplayTest, EveryTraceLineIsAJsonObjectWithTimeAndEvent) {
    Run run = Play(4);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.trace.empty());
    std::set<std::string> seen;
    // Starting at 0 also rules out a negative time on the first line. Equal times are allowed,
    // since several events can fall in one frame.
    double last = 0;
    int spawned = 0, ticks = 0;
    for (const std::string& text : run.trace) {
        json line = json::parse(text, nullptr, false);
        ASSERT_TRUE(line.is_object()) << text;
        ASSERT_TRUE(line.contains("t") && line["t"].is_number()) << text;
        ASSERT_TRUE(line.contains("event") && line["event"].is_string()) << text;
        EXPECT_GE(line["t"].get<double>(), last) << "time runs backwards at " << text;
        last = line["t"].get<double>();
        std::string event = line["event"];
        seen.insert(event);
        if (event == "sound") {
            // A missing name reads as the empty default, so absent and empty names fail alike.
            EXPECT_FALSE(line.value("name", "").empty()) << text;
        }
        if (event == "unit_spawned") ++spawned;
        if (event == "tick") ++ticks;
    }
    // One won wave has to produce each of these kinds at least once; other kinds may appear as
    // well.
    for (const char* event :
         {"tick", "unit_spawned", "enemy_released", "unit_died", "donuts", "wave_started", "wave_completed", "sound"})
        EXPECT_TRUE(seen.count(event)) << "no \"" << event << "\" line";
    // The report's totals must agree with the lines counted in the trace, so an event that reaches
    // only one of them shows up here.
    EXPECT_EQ(spawned, run.report["units_spawned"]);
    EXPECT_EQ(ticks, run.report["ticks"]);
}

TEST_F(AutoplayTest, ALostLevelReportsItsWaveAndPaysTheReward) {
    // Enemies nobody can stop, enough of them in the first wave to take every heart.
    UseContentCopy();
    EditDefs("enemies.json", [](json& defs) {
        for (json& e : defs["enemies"]) {
            e["Speed"] = 3;
            e["DamageResist"] = 1000;
            e["Power"] = 1000;
        }
    });
    int baseClips = 0, baseCoffee = 0;
    // Besides raising the enemy count, this picks up the level's base rewards from the same file,
    // so the expected payout follows the content if its amounts change.
    EditDefs("levels.json", [&](json& defs) {
        json& level = defs["levels"][0];
        level["Waves"][0]["EnemyCount"] = 15;
        for (const json& reward : level["LevelRewards"])
            (reward["MoneyType"] == "GoldCoins" ? baseClips : baseCoffee) = reward["Amount"];
    });
    // Zero lifts the fixture's limit of one wave, so it is the lost level that ends the run.
    options.maxWaves = 0;
    Run run = Play(2);
    ASSERT_EQ(run.status, 0) << run.err;
    const json& r = run.report;
    EXPECT_EQ(r["end"], "level_completed");
    EXPECT_EQ(r["hearts_left"], 0);
    EXPECT_EQ(r["waves_reached"], 1);
    EXPECT_EQ(r["waves_completed"], 0);
    EXPECT_EQ(r["enemies_passed"], 10) << "one heart each, and the tenth ends the level";
    // A lost level still pays for the wave it reached, here wave 1, although no wave was
    // completed.
    EXPECT_EQ(r["reward"]["paper_clips"], game::BalanceManager::CalculateGoldCoinsRewardForWave(1, baseClips));
    EXPECT_EQ(r["reward"]["coffee_points"], game::BalanceManager::CalculateDiamonsRewardForWave(1, baseCoffee));
    std::vector<std::string> events;
    for (const std::string& text : run.trace) events.push_back(json::parse(text)["event"]);
    auto level = std::find(events.begin(), events.end(), "level_completed");
    ASSERT_NE(level, events.end());
    // The line before level_completed is read next, so that event must not be the first in the
    // trace.
    ASSERT_NE(level, events.begin());
    EXPECT_EQ(*(level - 1), "hearts") << "the last heart is lost, then the level ends";
}

// At 100000 each, no employee can be bought with the donuts at hand, so no wave ever starts.
// Giving up is an ordinary end: the status is still 0 and the report is still written.
TEST_F(AutoplayTest, ABotThatCanAffordNoEmployeeStopsAsStalled) {
    UseContentCopy();
    EditDefs("employees.json", [](json& defs) {
        for (json& e : defs["employees"]) e["Cost"] = 100000;
    });
    Run run = Play(1);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.report["end"], "stalled");
    EXPECT_EQ(run.report["waves_reached"], 0);
    EXPECT_EQ(run.report["units_spawned"], 0);
}

// The pointer to member says which option gets the bad path, so one test body serves both flags.
struct BadPathCase {
    const char* name;
    std::string game::CommandLineOptions::*field;
};
// Googletest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.name; }

// Takes its temporary folder and options from AutoplayTest. Only the parameter interface is added,
// because TestWithParam would bring in a second ::testing::Test base.
class AutoplayBadPathTest : public AutoplayTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(AutoplayBadPathTest, StopsWithStatusTwoNamingThePath) {
    std::string path = (dir / "no-such-folder" / "out.json").string();
    // Member access binds tighter than .*, so this reads as options.*(GetParam().field). The
    // parent folder is never created, so the file cannot be opened for writing.
    options.*GetParam().field = path;
    std::ostringstream out, err;
    EXPECT_EQ(game::Application(options, out, err).Run(), 2);
    EXPECT_NE(err.str().find(path), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "nothing was played, so nothing is reported";
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Autoplay, AutoplayBadPathTest,
                         ::testing::Values(BadPathCase{"Report", &game::CommandLineOptions::report},
                                           BadPathCase{"Trace", &game::CommandLineOptions::trace}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayCommandLineTest, ReportTraceAndMaxWavesNeedAutoplay) {
    for (std::vector<const char*> args : {std::vector<const char*>{"cogwork", "--headless", "--report", "r.json"},
                                          std::vector<const char*>{"cogwork", "--trace", "t.jsonl"},
                                          std::vector<const char*>{"cogwork", "--max-waves", "3"}}) {
        game::CommandLineOptions o;
        std::ostringstream out, err;
        EXPECT_EQ(game::CommandLine::Parse(static_cast<int>(args.size()), args.data(), o, out, err),
                  game::CommandLine::kUsageError)
            << args[1];
        // The complaint has to name the flag that is absent, not only the one that was given.
        EXPECT_NE(err.str().find("--autoplay"), std::string::npos) << err.str();
    }
    const char* ok[] = {"cogwork", "--headless", "--autoplay", "--max-waves", "3", "--report", "r.json"};
    game::CommandLineOptions o;
    std::ostringstream out, err;
    // The count of 7 is the length of ok, program name included, and has to change with it.
    EXPECT_EQ(game::CommandLine::Parse(7, ok, o, out, err), game::CommandLine::kContinue) << err.str();
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.maxWaves, 3);
}

}  // namespace
