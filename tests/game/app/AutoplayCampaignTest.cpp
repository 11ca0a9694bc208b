// Battles that chain: the bot plays a battle, leaves by the results button, spends in the lobby through
// the pointer and starts the next one, all on one save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays whole autoplay campaigns in process on a private content copy whose battles are short and
// whose upgrades are cheap. The tests then compare the files a campaign leaves behind: the report,
// the trace, the analytics log and the stored preferences.
class AutoplayCampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Enemies nobody stops, so each battle ends in its first wave and pays the first wave's reward.
        fs::copy(COGWORK_TEST_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        // The values go to every enemy type, so it makes no difference which of them the first
        // wave picks.
        Edit("enemies.json", [](json& defs) {
            for (json& e : defs["enemies"]) {
                e["Speed"] = 3;
                e["DamageResist"] = 1000;
                e["Power"] = 1000;
            }
        });
        // More than the hearts and the employees who slip past the line to remove waiting enemies can cover.
        Edit("levels.json", [](json& defs) { defs["levels"][0]["Waves"][0]["EnemyCount"] = 40; });
        // Upgrades a first wave's reward can pay for, whatever the content's prices.
        Edit("employees.json", [](json& defs) {
            for (json& e : defs["employees"]) e["UpgradeBaseCost"] = 50;
        });
        options.contentDir = (dir / "content").string();
        options.headless = true;
        options.autoplay = true;
        options.battles = 3;
        options.dataDir = (dir / "data").string();
        options.report = (dir / "report.json").string();
        options.trace = (dir / "trace.jsonl").string();
    }
    // Parses the file completely before reopening it for output, which empties it; the temporary
    // stream closes at the end of its statement, so the next reader sees the whole document.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) {
        fs::path path = dir / "content" / "defs" / file;
        json defs = json::parse(std::ifstream(path));
        edit(defs);
        std::ofstream(path) << defs.dump(2);
    }
    // Runs one campaign and returns its report. The Application is a temporary, gone before the
    // report is opened. Parsing with exceptions off turns a missing or broken report into a
    // discarded value, so the caller's checks fail instead of the test throwing. The save folder
    // is kept between calls: a second Play() goes on from the first one's save unless the test
    // removes it.
    json Play(std::uint64_t seed) {
        options.seed = seed;
        std::ostringstream out, err;
        int status = game::Application(options, out, err).Run();
        EXPECT_EQ(status, 0) << err.str();
        return json::parse(std::ifstream(options.report), nullptr, false);
    }
    // Reads a file with one JSON document per line, as the trace and the analytics log have. A
    // missing file gives an empty list, which is why callers also check that they counted
    // something.
    std::vector<json> Lines(const fs::path& file) {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Reads the balance from the save file itself, after the game has ended, instead of trusting
    // the report. The fallback of -1 tells a missing value from a true balance of 0.
    int StoredClips() {
        engine::Preferences prefs(dir / "data" / "prefs.json");
        prefs.Load();
        game::EncryptedPrefs::Configure(&prefs, "CogworkOffice024");
        int clips = game::EncryptedPrefs::GetEncryptedInt("PapperClipsCount", -1);
        // EncryptedPrefs is set up for the whole process and was given a pointer to the local
        // prefs, so it has to be detached before that object goes out of scope.
        game::EncryptedPrefs::Unconfigure();
        return clips;
    }

    testing_support::TempDir dir{"cogwork-campaign"};
    game::CommandLineOptions options;
};

TEST_F(AutoplayCampaignTest, EachBattleHasItsEntryAndTheLobbyBetweenSpends) {
    json r = Play(5);
    ASSERT_TRUE(r.contains("battles"));
    ASSERT_EQ(r["battles"].size(), 3u);
    for (const json& b : r["battles"]) {
        EXPECT_EQ(b["end"], "level_completed");
        EXPECT_EQ(b["waves_reached"], 1);
        EXPECT_EQ(b["floor"], 1);
        EXPECT_EQ(b["floor_reached"], 1);
        EXPECT_GT(b["sim_seconds"].get<double>(), 0);
        // Only one wave is played, so the number of waves that cost a heart can be 0 or 1 and
        // nothing else.
        EXPECT_GE(b["hearts_lost_waves"].get<int>(), 0);
        EXPECT_LE(b["hearts_lost_waves"].get<int>(), 1);
        for (const char* key : {"paper_clips", "coffee_points", "hired", "upgrades", "squad", "balances"})
            EXPECT_TRUE(b.contains(key)) << key;
        EXPECT_EQ(b["squad"].size(), 2u) << "two free employees open two slots";
    }
    EXPECT_EQ(r["end"], "level_completed");
    int upgrades = 0;
    // Summed over the campaign, because a single visit to the lobby need not buy anything.
    for (const json& b : r["battles"]) upgrades += b["upgrades"].get<int>();
    EXPECT_GT(upgrades, 0) << "three first-wave rewards buy at least one upgrade";
    EXPECT_GE(r["frames"].get<long long>(), 3 * r["battles"][0]["waves_reached"].get<long long>());
}

// Balances the books over three independent records: rewards from the report, spending from the
// analytics log, and the clips left in the save. They only agree because the save folder starts
// out empty.
TEST_F(AutoplayCampaignTest, TheStoredClipsAreTheRewardsLessWhatTheUpgradesCost) {
    json r = Play(6);
    int rewards = 0;
    for (const json& b : r["battles"]) rewards += b["paper_clips"].get<int>();
    // What was spent, from the analytics log: each upgrade to level L cost the price of level L - 1.
    std::map<std::string, int> bases;
    // Read from the edited copy, so the base prices are the ones the game charged, 50 for each
    // employee here.
    json employees = json::parse(std::ifstream(dir / "content" / "defs" / "employees.json"));
    for (const json& e : employees["employees"]) bases[e["ItemName"]] = e["UpgradeBaseCost"];
    int spent = 0, upgrades = 0;
    for (const json& line : Lines(dir / "data" / "analytics.jsonl")) {
        if (line["event"] != "upgrade_employer") continue;
        ++upgrades;
        // The event carries the level reached, while the price depends on the level before it: an
        // upgrade to level 3 is costed with 2.
        spent += game::BalanceManager::CalculateUnitsUpgradeCost(line["params"]["employer_level"].get<int>() - 1,
                                                                 bases[line["params"]["employer_name"]]);
    }
    EXPECT_GT(upgrades, 0);
    EXPECT_EQ(StoredClips(), rewards - spent);
    // The last battle's entry must already show the final balance, so nothing may be earned or
    // spent after it.
    EXPECT_EQ(r["battles"].back()["balances"]["paper_clips"], rewards - spent);
}

TEST_F(AutoplayCampaignTest, TheSameSeedGivesTheSameReport) {
    options.battles = 2;
    json first = Play(9);
    // Without this the second campaign would start with the clips and upgrades of the first and
    // could not match it. The content copy stays, as both runs need the same definitions.
    fs::remove_all(dir / "data");
    json again = Play(9);
    // Real time differs from run to run, so it is taken out of both reports; everything else,
    // simulated seconds included, must be equal.
    first.erase("wall_seconds");
    again.erase("wall_seconds");
    EXPECT_EQ(first, again);
}

TEST_F(AutoplayCampaignTest, WithoutBattlesTheReportHasNoBattleList) {
    // With a count of 0 the bot still plays one battle, but the report keeps its single-battle
    // form.
    options.battles = 0;
    json r = Play(5);
    EXPECT_FALSE(r.contains("battles"));
    EXPECT_EQ(r["end"], "level_completed");
}

TEST_F(AutoplayCampaignTest, EveryTickNamesItsGearByANumberItKeeps) {
    options.battles = 1;
    Play(5);
    // Maps each gear number to the kind first seen with it.
    std::map<int, std::string> kinds;
    int ticks = 0;
    for (const json& line : Lines(options.trace)) {
        if (line["event"] != "tick") continue;
        ++ticks;
        ASSERT_TRUE(line.contains("gear_id")) << line.dump();
        int id = line["gear_id"];
        EXPECT_GE(id, 1);
        // emplace leaves an existing entry alone, so it points to the kind recorded first. If gear
        // 4 first ticks as one kind and later as another, the next check fails and names gear 4.
        auto [it, fresh] = kinds.emplace(id, line["gear"].get<std::string>());
        EXPECT_EQ(it->second, line["gear"]) << "gear " << id << " changed its kind";
        (void)fresh;
    }
    // Guards against a trace without ticks, for which the loop above would pass with nothing
    // checked.
    EXPECT_GT(ticks, 0);
    EXPECT_GE(kinds.size(), 1u);
}

// The first argument list has a good count but no --autoplay, the second has --autoplay but a
// count of 0, so each breaks one rule. Both need at least four entries, as the failure message
// prints the second and the fourth.
TEST(AutoplayCampaignCommandLineTest, BattlesNeedsAutoplayAndACountOfOneOrMore) {
    for (std::vector<const char*> args : {std::vector<const char*>{"cogwork", "--headless", "--battles", "3"},
                                          std::vector<const char*>{"cogwork", "--autoplay", "--battles", "0"}}) {
        game::CommandLineOptions o;
        std::ostringstream out, err;
        EXPECT_EQ(game::CommandLine::Parse(static_cast<int>(args.size()), args.data(), o, out, err),
                  game::CommandLine::kUsageError)
            << args[1] << " " << args[3];
    }
}

}  // namespace
