// A backup is checked whole before a restore changes anything: damaged, foreign and newer files are refused
// with a reason, and a good one replaces the save while the old save is kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/crypto/Sha256.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SaveBackup.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using engine::SaveBackup;
using nlohmann::json;

// Binary mode leaves line endings as they are, so two reads of a save can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Preferences::Values Sample() {
    // The odd key holds a letter outside ASCII and quotes that JSON has to escape. Two damage
    // cases search the text for "-7" and replace it; with that value gone from here, find would
    // give npos and replace would throw.
    return {{"PapperClipsCount", std::string("sRJfncm2YsgWwOvL2ptPjA==")}, {"FirstLaunch", 0}, {"é \"q\"", -7}};
}

TEST(SaveBackupTest, WhatIsMadeParsesBackToTheSameValues) {
    SaveBackup::Read read = SaveBackup::Parse(SaveBackup::Make(Sample()));
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_EQ(read.values, Sample());
}

struct RefusedCase {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
};

TEST(SaveBackupTest, DamagedForeignAndNewerFilesAreRefusedWithTheReason) {
    const std::string good = SaveBackup::Make(Sample());
    // Turns a change to the parsed document into damage to its text. The checksum is not made
    // anew, so an edit under "values" leaves the old one behind. The inner lambda holds its own
    // copy of change, because the reference passed in ends before the case runs.
    auto edit = [](const std::function<void(json&)>& change) {
        return [change](std::string& text) {
            json doc = json::parse(text);
            change(doc);
            text = doc.dump();
        };
    };
    // Each reason is a piece of the expected message, not the whole of it. Spaces after the
    // document keep it valid JSON, so "too large" can be refused for its size alone. The float
    // case expects "checksum": the kind of a value comes up only once the checksum matches, which
    // the next test arranges.
    const RefusedCase kCases[] = {
        {"cut off", [](std::string& t) { t.resize(t.size() / 2); }, "damaged"},
        {"empty", [](std::string& t) { t.clear(); }, "damaged"},
        {"a number no double holds", [](std::string& t) { t.replace(t.find("-7"), 2, "1e999"); }, "damaged"},
        {"a value changed", [](std::string& t) { t.replace(t.find("-7"), 2, "-8"); }, "checksum"},
        {"a value added", edit([](json& d) { d["values"]["extra"] = 1; }), "checksum"},
        {"checksum missing", edit([](json& d) { d.erase("checksum"); }), "damaged"},
        {"a save file, not a backup", [](std::string& t) { t = R"({"version": 1, "values": {}})"; }, "not a backup"},
        {"another format", edit([](json& d) { d["format"] = "other-game"; }), "not a backup"},
        {"newer version", edit([](json& d) { d["version"] = 2; }), "newer version"},
        {"version not a number", edit([](json& d) { d["version"] = "1"; }), "version"},
        {"a float value", edit([](json& d) { d["values"]["FirstLaunch"] = 0.5; }), "checksum"},
        {"too large", [](std::string& t) { t += std::string(SaveBackup::kMaxFileBytes, ' '); }, "too large"},
    };
    for (const RefusedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case damages a fresh copy, so no damage carries over into the next one.
        std::string text = good;
        c.damage(text);
        SaveBackup::Read read = SaveBackup::Parse(text);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
        // A refused file must not hand over the values it was read with.
        EXPECT_TRUE(read.values.empty());
    }
}

TEST(SaveBackupTest, AValueOfTheWrongKindIsRefusedEvenWithAMatchingChecksum) {
    // A list holding one pair that starts with a string becomes an object in nlohmann's json, so
    // this is {"a":1.5} and not an array.
    json values = {{"a", 1.5}};
    json doc = {{"format", SaveBackup::kFormat}, {"version", 1}, {"values", values}};
    // The checksum over these very values, as a careless maker would write it.
    doc["checksum"] = engine::Sha256::Hex(values.dump());
    SaveBackup::Read read = SaveBackup::Parse(doc.dump());
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.problem.find("neither a string"), std::string::npos) << read.problem;
}

TEST(SaveBackupTest, ARestoreKeepsTheReplacedSaveBesideIt) {
    testing_support::TempDir dir{"cogwork-backup"};
    Preferences current(dir / "prefs.json");
    current.SetInt("gold", 5);
    ASSERT_TRUE(current.Save());
    const std::string before = ReadText(dir / "prefs.json");
    // The second round finds the first kept name taken and has to pick ".1" instead of writing
    // over the older save.
    for (int round = 0; round < 2; ++round) {
        SaveBackup::Restored restored = SaveBackup::WriteAsSave(Sample(), current);
        ASSERT_TRUE(restored.ok) << restored.message;
        fs::path kept = dir / (round == 0 ? "prefs.json.before-restore" : "prefs.json.before-restore.1");
        EXPECT_EQ(restored.keptAs, kept);
        // By the second round the save being replaced is the one the first restore wrote, so
        // comparing it with the original text would fail.
        if (round == 0) {
            EXPECT_EQ(ReadText(kept), before);
        }
    }
    // A new object reads the file itself, so the check does not rest on what current holds in
    // memory.
    Preferences reread(dir / "prefs.json");
    ASSERT_EQ(reread.Load().status, Preferences::LoadResult::Status::Ok);
    EXPECT_EQ(reread.AllValues(), Sample());
}

TEST(SaveBackupTest, AFailedRestoreChangesNothing) {
    testing_support::TempDir dir{"cogwork-backup"};
    Preferences current(dir / "prefs.json");
    current.SetInt("gold", 5);
    ASSERT_TRUE(current.Save());
    const std::string before = ReadText(dir / "prefs.json");
    Preferences::Values notJson = {{"bad", std::string("\xff\xfe")}};  // not UTF-8: cannot be saved
    SaveBackup::Restored restored = SaveBackup::WriteAsSave(notJson, current);
    EXPECT_FALSE(restored.ok);
    EXPECT_NE(restored.message.find("nothing was changed"), std::string::npos) << restored.message;
    EXPECT_EQ(ReadText(dir / "prefs.json"), before);
    // Both sides must be untouched: the file above and the values in memory here. The last check
    // makes sure that no kept copy is left behind either.
    EXPECT_EQ(current.GetInt("gold"), 5);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.before-restore"));
}

}  // namespace
