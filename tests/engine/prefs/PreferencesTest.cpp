/*
 * Exercises a preferences store that keeps ints and strings under one set of keys and saves them
 * as a versioned JSON file. Each test gets a fresh temporary folder from the fixture, points one
 * or more stores at paths inside it, then checks both what the store reports and which bytes and
 * files are on disk. Round trips use a second store on the same path, so the values compared come
 * from the file and not from memory. The failure tests damage or block the file first, then check
 * that the old contents survive in place or under a ".corrupt" name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using Status = Preferences::LoadResult::Status;

// Binary mode keeps the bytes exact for comparisons. A file that cannot be opened gives an empty
// string, the same as an empty file, so callers that must tell these apart check fs::exists first.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement, before a store opens the path.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Everything in the folder but the save file itself: temporary files a write left behind.
std::vector<fs::path> Leftovers(const fs::path& dir, const fs::path& file) {
    // The scan does not go into subfolders, and when the save path is itself a directory that
    // entry is skipped too. The comparison works because the tests build the file path as dir /
    // name, the same form the iterator yields.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path() != file) found.push_back(entry.path());
    return found;
}

// Gives each test its own folder, so files from one test cannot affect another. The path helpers
// only build names and do not touch the disk.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cogwork-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        _file = _dir / "prefs.json";
    }
    // Runs after failed and skipped tests as well. The folder must be writable again by then,
    // which is why ImmutableFolder undoes its change in its destructor.
    void TearDown() override { fs::remove_all(_dir); }

    // Path += joins text without a separator: the plain name is prefs.json.corrupt, and the suffix
    // ".1" gives prefs.json.corrupt.1. Using / here would name a file in a subfolder.
    fs::path Corrupt(const std::string& suffix = "") const {
        fs::path path = _file;
        path += ".corrupt" + suffix;
        return path;
    }
    // The fixed temporary name, prefs.json.tmp, without the number parts that names such as
    // prefs.json.tmp-123-4 carry.
    fs::path Temp() const {
        fs::path path = _file;
        path += ".tmp";
        return path;
    }

    fs::path _dir;
    fs::path _file;
};

TEST_F(PreferencesTest, MissingFileIsAFreshStart) {
    Preferences prefs(_file);
    EXPECT_EQ(prefs.Load().status, Status::Missing);
    EXPECT_FALSE(prefs.HasKey("gold"));
    EXPECT_EQ(prefs.GetInt("gold", 7), 7);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");
    // With no fallback passed, a missing key reads as 0 or as the empty string.
    EXPECT_EQ(prefs.GetInt("gold"), 0);
    EXPECT_EQ(prefs.GetString("name"), "");
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndLoad) {
    Preferences prefs(_file);
    prefs.SetInt("max", std::numeric_limits<int32_t>::max());
    prefs.SetInt("min", std::numeric_limits<int32_t>::min());
    prefs.SetInt("zero", 0);
    prefs.SetString("empty", "");
    // Mixes quotes, a backslash, a newline and a three-byte UTF-8 character, so both JSON escaping
    // and raw multi-byte text must survive the trip.
    prefs.SetString("text", "gears \"and\" \\ springs\n\xe2\x9a\x99");
    prefs.SetString("key with \"quotes\"", "x");
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();

    Preferences loaded(_file);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(loaded.GetInt("min"), std::numeric_limits<int32_t>::min());
    // Zero and the empty string equal the built-in fallbacks, so a plain read could not tell them
    // from missing keys. HasKey and the "dflt" fallback below can.
    EXPECT_TRUE(loaded.HasKey("zero"));
    EXPECT_TRUE(loaded.HasKey("empty"));
    EXPECT_EQ(loaded.GetString("empty", "dflt"), "");
    EXPECT_EQ(loaded.GetString("text"), "gears \"and\" \\ springs\n\xe2\x9a\x99");
    EXPECT_EQ(loaded.GetString("key with \"quotes\""), "x");
}

TEST_F(PreferencesTest, FileHasVersionAndSortedValues) {
    Preferences prefs(_file);
    prefs.SetString("zeta", "z");
    prefs.SetInt("alpha", 1);
    prefs.SetString("mid", "m");
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();

    // Key order is checked in the raw text because nlohmann::json keeps object keys sorted once
    // parsed, which would hide the order in the file.
    std::string text = ReadFile(_file);
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["alpha"], 1);
    EXPECT_EQ(doc["values"]["zeta"], "z");
    EXPECT_LT(text.find("\"alpha\""), text.find("\"mid\""));
    EXPECT_LT(text.find("\"mid\""), text.find("\"zeta\""));
    EXPECT_TRUE(Leftovers(_dir, _file).empty());
}

TEST_F(PreferencesTest, StringsAndIntsShareOneKeySpace) {
    Preferences prefs(_file);
    prefs.SetInt("k", 5);
    // Reading a key as the other kind gives the fallback, with no conversion: the int 5 is not
    // returned as "5", nor the string "5" as 5 further down.
    EXPECT_EQ(prefs.GetString("k", "dflt"), "dflt");
    prefs.SetString("k", "5");
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
    EXPECT_EQ(prefs.GetString("k"), "5");
    prefs.SetInt("k", 6);
    EXPECT_EQ(prefs.GetString("k", "dflt"), "dflt");
    ASSERT_TRUE(prefs.Save());
    // The last kind set is the one written: an int 6, with no trace of the string that held the
    // key before.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(_file))["values"]["k"], 6);
}

TEST_F(PreferencesTest, LoadReplacesValuesInMemory) {
    Preferences prefs(_file);
    prefs.SetInt("saved", 1);
    ASSERT_TRUE(prefs.Save());
    // Set after the save, so it exists in memory alone. A load that merged the file into the
    // store, instead of replacing the contents, would keep it.
    prefs.SetInt("unsaved", 2);
    ASSERT_EQ(prefs.Load().status, Status::Ok);
    EXPECT_TRUE(prefs.HasKey("saved"));
    EXPECT_FALSE(prefs.HasKey("unsaved"));
}

TEST_F(PreferencesTest, SaveCreatesMissingFolders) {
    // Neither "a" nor "b" exists yet, so the save has to create two levels before it can write.
    fs::path nested = _dir / "a" / "b" / "prefs.json";
    Preferences prefs(nested);
    prefs.SetInt("gold", 3);
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    Preferences loaded(nested);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetInt("gold"), 3);
}

struct DamagedCase {
    const char* name;
    std::string text;
};

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    // A real save under another name supplies valid text to cut in half, so the first case looks
    // like a write that stopped part-way.
    Preferences source(_dir / "source.json");
    source.SetInt("gold", 120);
    source.SetString("name", "Ada");
    ASSERT_TRUE(source.Save());
    const std::string valid = ReadFile(_dir / "source.json");
    // The binary case passes its length of 10 because the text starts with a zero byte, which
    // would otherwise end the string at once. The two integer cases lie one step outside the int32
    // range: 2147483647 and -2147483648 would still fit.
    const DamagedCase kCases[] = {
        {"cut off in the middle", valid.substr(0, valid.size() / 2)},
        {"empty", ""},
        {"binary", std::string("\x00\xff\x10garbage", 10)},
        {"array at top level", "[1, 2]"},
        {"values not an object", R"({"version": 1, "values": [1]})"},
        {"values missing", R"({"version": 1})"},
        {"version missing", R"({"values": {}})"},
        {"unknown version", R"({"version": 2, "values": {}})"},
        {"float value", R"({"version": 1, "values": {"a": 1.5}})"},
        {"bool value", R"({"version": 1, "values": {"a": true}})"},
        {"null value", R"({"version": 1, "values": {"a": null}})"},
        {"object value", R"({"version": 1, "values": {"a": {}}})"},
        {"int above int32", R"({"version": 1, "values": {"a": 2147483648}})"},
        {"int below int32", R"({"version": 1, "values": {"a": -2147483649}})"},
        {"trailing garbage", R"({"version": 1, "values": {}} x)"},
        // The parser throws out_of_range, not parse_error, for these.
        {"number too big for a double", R"({"version": 1, "values": {"a": 1e400}})"},
        {"huge number deep in a value", R"({"version": 1, "values": {"a": [[[-9e999]]]}})"},
        {"huge version", R"({"version": 1e999, "values": {}})"},
    };
    for (const DamagedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Frees the plain ".corrupt" name. Without this the second case would be moved to
        // ".corrupt.1" and the movedTo check would fail.
        fs::remove(Corrupt());
        WriteFile(_file, c.text);
        Preferences prefs(_file);
        // Put in before the load to show that a damaged file also clears what the store already
        // held.
        prefs.SetInt("stale", 1);
        Preferences::LoadResult result = prefs.Load();
        EXPECT_EQ(result.status, Status::Damaged);
        EXPECT_EQ(result.movedTo, Corrupt());
        EXPECT_NE(result.message.find(_file.string()), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(Corrupt().string()), std::string::npos) << result.message;
        // The message must stay on one line, even when the damaged text or the parser's own error
        // contains line breaks.
        EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
        EXPECT_FALSE(fs::exists(_file));
        EXPECT_EQ(ReadFile(Corrupt()), c.text);
        EXPECT_FALSE(prefs.HasKey("stale"));
        // The cut-off case comes from a save that contained "gold", so this also rules out keeping
        // values read before the damage was found.
        EXPECT_FALSE(prefs.HasKey("gold"));
    }
}

TEST_F(PreferencesTest, MessageSaysWhatIsWrong) {
    WriteFile(_file, R"({"version": 1, "values": {"gold": 1.5}})");
    Preferences prefs(_file);
    std::string message = prefs.Load().message;
    // The quotes are part of the search, so the message has to name the offending key as a quoted
    // key.
    EXPECT_NE(message.find("\"gold\""), std::string::npos) << message;
    EXPECT_NE(message.find("32-bit integer"), std::string::npos) << message;
}

TEST_F(PreferencesTest, LaterDamagedFilesNeverOverwriteEarlierOnes) {
    const std::string texts[] = {"{first", "{second", "{third"};
    // The first free name is taken in this order: no suffix, then ".1", then ".2".
    const fs::path expected[] = {Corrupt(), Corrupt(".1"), Corrupt(".2")};
    for (size_t i = 0; i < std::size(texts); ++i) {
        WriteFile(_file, texts[i]);
        Preferences prefs(_file);
        EXPECT_EQ(prefs.Load().movedTo, expected[i]);
    }
    // A second pass, after the three moves are done, so a later move that replaced an earlier file
    // would show up here.
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(ReadFile(expected[i]), texts[i]);
    }
}

TEST_F(PreferencesTest, StoreWorksAgainAfterDamage) {
    WriteFile(_file, "{broken");
    Preferences prefs(_file);
    ASSERT_EQ(prefs.Load().status, Status::Damaged);
    // Once the damaged file is out of the way, the path is free and the store may save again.
    prefs.SetInt("gold", 9);
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    Preferences loaded(_file);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetInt("gold"), 9);
    EXPECT_EQ(ReadFile(Corrupt()), "{broken");
}

TEST_F(PreferencesTest, SaveOntoADirectoryFailsWithoutLeftovers) {
    // A file cannot be renamed over a directory, so the save fails at its last step at the latest.
    // The file inside shows that the directory was not cleared to make room.
    fs::create_directory(_file);
    WriteFile(_file / "inside", "keep");
    Preferences prefs(_file);
    prefs.SetInt("gold", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_NE(prefs.LastError().find(_file.string()), std::string::npos) << prefs.LastError();
    EXPECT_TRUE(Leftovers(_dir, _file).empty());
    EXPECT_EQ(ReadFile(_file / "inside"), "keep");
}

TEST_F(PreferencesTest, SaveUnderARegularFileFails) {
    // The parent of the save path is a regular file, so no folder can be created there and no
    // temporary file can be placed in it.
    WriteFile(_dir / "plain", "keep");
    Preferences prefs(_dir / "plain" / "prefs.json");
    prefs.SetInt("gold", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(prefs.LastError().empty());
    EXPECT_EQ(ReadFile(_dir / "plain"), "keep");
}

using testing_support::FileSizeLimit;

TEST_F(PreferencesTest, FailedWriteKeepsOldFileAndRemovesTemp) {
    Preferences prefs(_file);
    prefs.SetInt("gold", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadFile(_file);
    // 4096 characters are far more than the 64 passed to the limit below, so the new contents
    // cannot be written in full.
    prefs.SetString("long", std::string(4096, 'x'));
    {
        // The limit object lives in its own block, so it is gone before the checks that follow. A
        // skip returns from the test and also passes through its destructor.
        FileSizeLimit limit(64);
        if (!limit.Ok()) {
            GTEST_SKIP() << "cannot lower the file size limit here";
        }
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_NE(prefs.LastError().find("cannot write"), std::string::npos) << prefs.LastError();
    EXPECT_EQ(ReadFile(_file), before);
    EXPECT_TRUE(Leftovers(_dir, _file).empty());
    // A failed save must leave the change marked as unsaved, or a later save would treat it as
    // already written.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
}

TEST_F(PreferencesTest, ChangesMarkTheStoreAndFlushWritesThemOnce) {
    Preferences prefs(_file);
    int writes = 0;
    // The hook counts completed writes, which shows whether a flush touched the disk even when the
    // file contents would look the same.
    prefs.SetAfterWriteHook([&writes] { ++writes; });
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(prefs.Flush());
    EXPECT_FALSE(fs::exists(_file)) << "nothing changed, so nothing is written";
    prefs.SetInt("gold", 1);
    prefs.SetInt("gold", 2);
    prefs.SetString("name", "Ada");
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Flush()) << prefs.LastError();
    EXPECT_EQ(writes, 1) << "three changes, one write";
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    // A flush with nothing to write still reports success, and the count stays at 1.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(writes, 1);
    Preferences loaded(_file);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetInt("gold"), 2);
    EXPECT_EQ(loaded.GetString("name"), "Ada");
}

TEST_F(PreferencesTest, WritingTheSameValueAgainIsNoChange) {
    Preferences prefs(_file);
    prefs.SetInt("gold", 5);
    prefs.SetString("name", "Ada");
    ASSERT_TRUE(prefs.Flush());
    // Setting compares with the stored value, so repeating 5 and "Ada" after the flush leaves the
    // store unmarked.
    prefs.SetInt("gold", 5);
    prefs.SetString("name", "Ada");
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    prefs.SetString("gold", "5");  // same text, other kind: a change
    EXPECT_TRUE(prefs.HasUnsavedChanges());
}

TEST_F(PreferencesTest, AFailedFlushIsRetriedByTheNextChangeOrAtTheEnd) {
    fs::create_directory(_file);
    WriteFile(_file / "inside", "keep");
    Preferences prefs(_file);
    prefs.SetInt("gold", 1);
    EXPECT_FALSE(prefs.Flush());
    // Success here means that no new attempt was due, not that the data is on disk. The next check
    // shows the change is still pending.
    EXPECT_TRUE(prefs.Flush()) << "no new change: the failure is not repeated every frame";
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // Removes the obstacle. SaveIfUnsaved goes by the pending change and not by whether a flush
    // has already failed, so it tries again and succeeds.
    fs::remove_all(_file);
    ASSERT_TRUE(prefs.SaveIfUnsaved()) << prefs.LastError();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    Preferences loaded(_file);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetInt("gold"), 1);
}

// Several games on one save file once raced on one temporary name, so one game's rename found its file
// already renamed by another ("cannot replace"). Each write now has a temporary file of its own.
TEST_F(PreferencesTest, WritersOnOneFileNeverShareATemporaryFile) {
    constexpr int kWriters = 8;
    constexpr int kSavesEach = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    // Eight threads with 40 saves each make 320 saves on one path, each thread using a store of
    // its own.
    for (int w = 0; w < kWriters; ++w) {
        // The index is copied because the loop changes it while threads run. The counter is shared
        // by reference, so it must be atomic and must outlive the joins below.
        writers.emplace_back([this, w, &failures] {
            Preferences prefs(_file);
            for (int i = 0; i < kSavesEach; ++i) {
                // The values do not overlap between writers, as i stays below 1000: writer 3 at
                // save 7 stores 3007. Each save therefore has new contents.
                prefs.SetInt("writer", w * 1000 + i);
                if (!prefs.Save()) ++failures;
            }
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    Preferences loaded(_file);
    // Which writer finishes last is not fixed, so the test asks for a complete, readable file and
    // not for a certain value.
    EXPECT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_TRUE(Leftovers(_dir, _file).empty());
}

TEST_F(PreferencesTest, OnlyTemporaryFilesOfThisSaveAreRemovedAsStale) {
    // The first two names belong to this save file and must go. The third belongs to another save
    // file, and the ".corrupt" file is the player's damaged data, so both must stay.
    WriteFile(Temp(), "old temp");
    WriteFile(_dir / "prefs.json.tmp-123-4", "killed mid-save");
    WriteFile(_dir / "other.json.tmp-1-1", "someone else's");
    WriteFile(Corrupt(), "kept");
    Preferences prefs(_file);
    prefs.RemoveStaleTemporaries();
    EXPECT_FALSE(fs::exists(Temp()));
    EXPECT_FALSE(fs::exists(_dir / "prefs.json.tmp-123-4"));
    EXPECT_TRUE(fs::exists(_dir / "other.json.tmp-1-1"));
    EXPECT_TRUE(fs::exists(Corrupt()));
}

TEST_F(PreferencesTest, AStaleTemporaryFolderDoesNotStopSaving) {
    // A folder occupies the fixed temporary name. The save still works, so it must not depend on
    // that name being free.
    fs::create_directory(Temp());
    Preferences prefs(_file);
    prefs.SetInt("gold", 4);
    EXPECT_TRUE(prefs.Save()) << prefs.LastError();
}

struct OversizeCase {
    const char* name;
    std::string text;
    // Text the load message must contain, which shows the file was refused for the intended reason
    // and not for another fault.
    const char* complaint;
};

// A save this large or this deep was never written by us; reading it whole once took seconds and gigabytes.
TEST_F(PreferencesTest, HugeOrDeeplyNestedFilesAreDamaged) {
    // The first text is over the limit by the length of its JSON wrapper. The 100000 brackets are
    // never closed, yet the complaint must be about depth and not syntax. In the last case the 20
    // brackets are balanced and sit inside two objects, so the text is valid JSON and its nesting
    // is what gets refused.
    const OversizeCase kCases[] = {
        {"larger than the limit",
         R"({"version": 1, "values": {"a": ")" + std::string(Preferences::kMaxFileBytes, 'x') + "\"}}", "larger than"},
        {"deep brackets", std::string(100000, '['), "nests deeper"},
        {"deep objects in a value",
         R"({"version": 1, "values": {"a": )" + std::string(20, '[') + std::string(20, ']') + "}}", "nests deeper"},
    };
    for (const OversizeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove(Corrupt());
        WriteFile(_file, c.text);
        Preferences prefs(_file);
        Preferences::LoadResult result = prefs.Load();
        EXPECT_EQ(result.status, Status::Damaged);
        EXPECT_NE(result.message.find(c.complaint), std::string::npos) << result.message;
        EXPECT_EQ(result.movedTo, Corrupt());
    }
}

// The parser refuses a number beyond a double's range with an exception of its own, not a syntax error.
TEST_F(PreferencesTest, ANumberBeyondAnyDoubleIsDamagedNotACrash) {
    // "a" is one above int32 but still fits a double, while "b" is beyond a double. The expected
    // message is about the JSON as a whole, so the number the parser refuses decides the outcome,
    // not the range check on "a".
    const std::string text = R"({"version": 1, "values": {"a": 2147483648, "b": -2147483e846}})";
    WriteFile(_file, text);
    Preferences prefs(_file);
    Preferences::LoadResult result = prefs.Load();
    EXPECT_EQ(result.status, Status::Damaged);
    EXPECT_NE(result.message.find("not valid JSON"), std::string::npos) << result.message;
    EXPECT_EQ(result.movedTo, Corrupt());
    EXPECT_EQ(ReadFile(Corrupt()), text);
}

TEST_F(PreferencesTest, BracketsInsideStringsDoNotCountAsNesting) {
    Preferences prefs(_file);
    // The 50 brackets exceed the depth refused in the nesting test. The escaped quote and
    // backslash in the middle catch a depth check that takes the quote for the end of the string
    // and then counts the 50 braces after it.
    prefs.SetString("squad", std::string(50, '[') + "\"\\" + std::string(50, '{'));
    ASSERT_TRUE(prefs.Save());
    Preferences loaded(_file);
    ASSERT_EQ(loaded.Load().status, Status::Ok);
    EXPECT_EQ(loaded.GetString("squad"), prefs.GetString("squad"));
}

// Marks a folder immutable, so even root cannot rename inside it.
class ImmutableFolder {
  public:
    // The flag change needs both a file system that supports it and enough privilege. Failure is
    // not an error here: Ok() stays false and the test skips.
    explicit ImmutableFolder(const fs::path& folder) : _fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        if (_fd >= 0 && ioctl(_fd, FS_IOC_GETFLAGS, &_flags) == 0) {
            // Adds the immutable bit to the flags just read, so the folder's other flags are kept.
            // The original value stays in _flags for the destructor.
            int locked = _flags | FS_IMMUTABLE_FL;
            _ok = ioctl(_fd, FS_IOC_SETFLAGS, &locked) == 0;
        }
    }
    // Restores the flags only if they were changed, and does so before closing, since the ioctl
    // needs the open descriptor.
    ~ImmutableFolder() {
        if (_ok) {
            ioctl(_fd, FS_IOC_SETFLAGS, &_flags);
        }
        if (_fd >= 0) {
            close(_fd);
        }
    }
    // A copy would restore the flags and close the same descriptor a second time.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool Ok() const { return _ok; }

  private:
    // Negative when the folder could not be opened. Both the ioctl calls and the close are then
    // skipped.
    int _fd;
    int _flags = 0;
    bool _ok = false;
};

TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    WriteFile(_file, "{broken");
    Preferences prefs(_file);
    {
        ImmutableFolder lock(_dir);
        if (!lock.Ok()) {
            GTEST_SKIP() << "cannot make a folder immutable here";
        }
        Preferences::LoadResult result = prefs.Load();
        EXPECT_EQ(result.status, Status::Damaged);
        // An empty movedTo tells the caller that the damaged file is still at its original path.
        EXPECT_TRUE(result.movedTo.empty());
        EXPECT_NE(result.message.find(_file.string()), std::string::npos) << result.message;
    }
    // The folder is writable again here, so the refusal to save comes from the store, which
    // remembers that it left a damaged file in place, and not from the file system.
    prefs.SetInt("gold", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ReadFile(_file), "{broken");
    EXPECT_FALSE(fs::exists(Corrupt()));
}

// Whatever the game can store, it reads back: random keys and values of every kind, ASCII and not,
// short and long, through a save and a fresh load.
TEST_F(PreferencesTest, WhatIsWrittenIsReadBack) {
    // A fixed seed gives the same keys and values on each run, so a failing round can be repeated.
    std::mt19937 random(2027);
    // Adds whole pieces until the text has at least the given number of bytes, so a UTF-8
    // character is never split. It may overshoot: for length 5, two four-byte characters give 8
    // bytes. Length 0 gives an empty string, so empty keys and values occur too.
    auto text = [&random](std::size_t length) {
        // Printable ASCII, control characters, quotes, backslashes and multi-byte UTF-8.
        static const std::vector<std::string> kPieces = {"a",
                                                         "Z",
                                                         "0",
                                                         " ",
                                                         "\"",
                                                         "\\",
                                                         "\n",
                                                         "\t",
                                                         std::string(1, '\x01'),
                                                         "/",
                                                         "{",
                                                         "]",
                                                         "\xc3\xa9",
                                                         "\xe2\x82\xac",
                                                         "\xf0\x9f\x98\x80"};
        std::string out;
        while (out.size() < length) out += kPieces[random() % kPieces.size()];
        return out;
    };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        Preferences written(_file);
        // Mirrors the store's rule that the last write to a key wins, whatever its kind, so a key
        // drawn twice in a round needs no special care.
        std::map<std::string, std::variant<std::string, int32_t>> expected;
        int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            std::string key = text(random() % 30);
            if (random() % 2) {
                // The generator yields 32 random bits, so the cast covers negative values as well
                // as positive ones.
                auto value = static_cast<int32_t>(random());
                written.SetInt(key, value);
                expected[key] = value;
            } else {
                std::string value = text(random() % 200);
                written.SetString(key, value);
                expected[key] = value;
            }
        }
        ASSERT_TRUE(written.Save()) << written.LastError();
        Preferences read(_file);
        ASSERT_EQ(read.Load().status, Status::Ok);
        for (const auto& entry : expected) {
            ASSERT_TRUE(read.HasKey(entry.first));
            // The fallbacks can never equal the stored value, so a lost key cannot pass: flipping
            // the lowest bit turns 6 into 7, and "-" is not among the pieces that text() uses.
            if (const auto* i = std::get_if<int32_t>(&entry.second))
                EXPECT_EQ(read.GetInt(entry.first, *i ^ 1), *i);
            else
                EXPECT_EQ(read.GetString(entry.first, "-"), std::get<std::string>(entry.second));
        }
    }
}

// A save the reader takes is never rewritten into one it refuses, and nothing it refuses is ever written.
TEST_F(PreferencesTest, ASaveNearTheLimitIsRewrittenWithinIt) {
    std::string values;
    // Fills the file to just under 64 KiB below the limit. An entry is well under 100 bytes, for
    // example 53 for key1000 with its comma, so the last one added cannot cross that mark.
    for (int i = 0; values.size() + 100 < Preferences::kMaxFileBytes - 64 * 1024; ++i)
        values +=
            (i ? "," : "") + nlohmann::json("key" + std::to_string(i)).dump() + ":\"" + std::string(40, 'v') + "\"";
    // Written without any spaces. If the store's own layout added bytes to each entry, thousands
    // of entries could push the rewritten file past the limit, which is what the size check after
    // the save guards against.
    WriteFile(_file, R"({"version":1,"values":{)" + values + "}}");
    ASSERT_LT(fs::file_size(_file), Preferences::kMaxFileBytes);
    Preferences prefs(_file);
    ASSERT_EQ(prefs.Load().status, Status::Ok);
    prefs.SetInt("one more", 1);
    ASSERT_TRUE(prefs.Save()) << prefs.LastError();
    EXPECT_LE(fs::file_size(_file), Preferences::kMaxFileBytes);
    Preferences again(_file);
    EXPECT_EQ(again.Load().status, Status::Ok);
    EXPECT_EQ(again.GetInt("one more"), 1);

    // Grown past what a load accepts: the write is refused and the last good file stays.
    const std::string before = ReadFile(_file);
    // This string alone is as long as the whole limit, so the file cannot fit in any layout.
    prefs.SetString("too much", std::string(Preferences::kMaxFileBytes, 'x'));
    EXPECT_FALSE(prefs.Save());
    EXPECT_NE(prefs.LastError().find("larger than"), std::string::npos) << prefs.LastError();
    EXPECT_EQ(ReadFile(_file), before);
}

// A load that stops half-way (here: a throw from inside the parser's number handling, as before) must not
// leave a store that later writes its empty values over the file it failed to read.
TEST_F(PreferencesTest, AFileThatFailedToLoadIsNeverWrittenOver) {
    // "gold" is valid and comes before the number that fails, so a load that stored values as it
    // read them would stop with half the data.
    const std::string damaged = R"({"version": 1, "values": {"gold": 5, "big": 1e400}})";
    WriteFile(_file, damaged);
    Preferences prefs(_file);
    // Whether the load throws or returns a status does not matter here. The test is about what
    // happens to the file afterwards.
    try {
        prefs.Load();
    } catch (...) {
    }
    // The result is ignored because both outcomes are acceptable, as long as the damaged bytes
    // still exist somewhere.
    prefs.SaveIfUnsaved();
    // Accepts the original bytes either at the save path or under the ".corrupt" name. Losing them
    // from both places is the failure.
    bool keptInPlace = fs::exists(_file) && ReadFile(_file) == damaged;
    bool setAside = fs::exists(Corrupt()) && ReadFile(Corrupt()) == damaged;
    EXPECT_TRUE(keptInPlace || setAside);
}

}  // namespace
