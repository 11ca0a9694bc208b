// Saves reach the disk in the frame of each change, one game holds a data folder, and every save or output
// problem is said at once and shows in the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/app/Application.h"
#include "game/economy/EncryptedPrefs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::EncryptedPrefs;

// Boots or runs whole games on a temporary data folder and then judges them from outside: by the
// bytes on disk, the text on the error stream and the exit status. A status of 0 means success, 1
// that something could not be written during or after the run, and 2 that the game refused to
// start or to restore. Tests that call Boot step the frames themselves and end with Finish, while
// Run does the whole course in one call. Reading in binary keeps the bytes exact for comparing
// saves.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SavesTest : public ::testing::Test {
protected:
    // The common starting options, which tests change before they build a game. The data folder is
    // only named here, not made, so a test can check that a refused run leaves none behind.
    SavesTest() {
        options.headless = true;
        options.frames = 3;
        options.contentDir = COGWORK_TEST_CONTENT_DIR;
        options.dataDir = data.string();
        options.seed = 1;
    }
    // What another program would read from the disk right now.
    std::string StoredOnDisk(const std::string& key) {
        // A separate Preferences object shares no memory with the running game, so it sees only
        // what has reached the file. It returns the stored, encrypted text, so a test compares it
        // with the game's own stored text and not with a plain number.
        engine::Preferences fromDisk(data / "prefs.json");
        fromDisk.Load();
        return fromDisk.GetString(key, "<missing>");
    }

    testing_support::TempDir dir{"cogwork-saves"};
    // One level below the temporary folder, which leaves room beside it for outputs, links and
    // backups that lie outside the data folder.
    fs::path data = dir / "data";
    game::CommandLineOptions options;
    std::ostringstream out, err;
};

TEST_F(SavesTest, AChangeIsOnDiskWhenItsFrameEnds) {
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    // A first step gets the startup frame out of the way, so the next one carries just the change
    // made below.
    app.engine().Step();
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 120);
    EXPECT_EQ(StoredOnDisk("PapperClipsCount"), "<missing>") << "not before the frame ends";
    app.engine().Step();
    // A phone may end the app now, without any shutdown: the change must already be there.
    EXPECT_EQ(StoredOnDisk("PapperClipsCount"), app.preferences()->GetString("PapperClipsCount"));
    EXPECT_EQ(app.Finish(), 0) << err.str();
}

TEST_F(SavesTest, SeveralChangesInOneFrameMakeOneWrite) {
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    app.engine().Step();
    int writes = 0;
    // Hooked in after the first step, so that writes made during startup are not counted.
    app.preferences()->SetAfterWriteHook([&writes] { ++writes; });
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 1);
    EncryptedPrefs::SetEncryptedInt("CoffeePointsCount", 2);
    EncryptedPrefs::SetEncryptedString("unit_name_place_1", "Intern");
    app.engine().Step();
    EXPECT_EQ(writes, 1);
    app.engine().RunFrames(5);
    EXPECT_EQ(writes, 1) << "frames without changes write nothing";
}

TEST_F(SavesTest, AFailedWriteIsSaidAtOnceAndTheRunEndsWithStatusOne) {
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    app.engine().Step();
    fs::remove(data / "prefs.json");
    // A folder with something in it takes the save file's place, so no file can be opened for
    // writing or renamed onto that path.
    fs::create_directories(data / "prefs.json" / "in-the-way");
    EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 5);
    app.engine().Step();
    EXPECT_TRUE(app.SaveFailed());
    EXPECT_NE(err.str().find("could not write the save file"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find((data / "prefs.json").string()), std::string::npos) << err.str();
    // Later frames must not wipe out the failure: the status still reports it at the end.
    app.engine().RunFrames(3);
    EXPECT_EQ(app.Finish(), game::Application::kStatusSaveFailed);
}

TEST_F(SavesTest, AStaleTemporaryFolderNoLongerStopsTheSave) {
    // A folder sits on the temporary name beside the save file, as if left over from earlier; the
    // run has to get past it and still produce a regular file.
    fs::create_directories(data / "prefs.json.tmp");
    game::Application app(options, out, err);
    EXPECT_EQ(app.Run(), 0) << err.str();
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.json"));
    EXPECT_EQ(err.str().find("could not write"), std::string::npos) << err.str();
}

TEST_F(SavesTest, ADataFolderThatCannotBeMadeStopsWithStatusTwo) {
    dir.Write("plain-file", "x");
    // Two ways to fail: the folder's own path is a plain file, or its parent is one. Neither can
    // become a folder.
    for (const fs::path& folder : {dir / "plain-file", dir / "plain-file" / "data"}) {
        SCOPED_TRACE(folder.string());
        err.str("");
        options.dataDir = folder.string();
        game::Application app(options, out, err);
        EXPECT_EQ(app.Run(), 2);
        EXPECT_NE(err.str().find(folder.string()), std::string::npos) << err.str();
        // The file standing in the way keeps its content.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(std::ifstream(dir / "plain-file").rdbuf()), {}), "x");
    }
}

TEST_F(SavesTest, ASecondGameOnTheSameFolderSaysSoAndExitsTwo) {
    game::Application first(options, out, err);
    ASSERT_TRUE(first.Boot()) << err.str();
    // The second game gets its own error stream, so its complaint cannot be mistaken for one from
    // the first, which is still holding the folder.
    std::ostringstream secondErr;
    game::Application second(options, out, secondErr);
    EXPECT_EQ(second.Run(), 2);
    EXPECT_NE(secondErr.str().find(data.string()), std::string::npos) << secondErr.str();
    EXPECT_NE(secondErr.str().find("in use"), std::string::npos) << secondErr.str();
    EXPECT_EQ(first.Finish(), 0) << "the first game is unharmed: " << err.str();
}

TEST_F(SavesTest, TheFolderIsFreeForTheNextGameOnceOneEnds) {
    {
        game::Application first(options, out, err);
        ASSERT_EQ(first.Run(), 0) << err.str();
    }
    game::Application next(options, out, err);
    EXPECT_EQ(next.Run(), 0) << err.str();
}

TEST_F(SavesTest, AnOutputInAMissingFolderStopsBeforeTheRun) {
    // Pairs a flag's spelling with a pointer to the option it fills, so one loop can set each
    // field through o.*c.field and look for the matching flag in the message.
    struct Case {
        const char* flag;
        std::string game::CommandLineOptions::*field;
    };
    for (const Case& c :
         {Case{"--screenshot", &game::CommandLineOptions::screenshot},
          Case{"--report", &game::CommandLineOptions::report}, Case{"--trace", &game::CommandLineOptions::trace}}) {
        SCOPED_TRACE(c.flag);
        game::CommandLineOptions o = options;
        o.autoplay = true;
        o.*c.field = (dir / "no-such-folder" / "out.file").string();
        err.str("");
        game::Application app(o, out, err);
        EXPECT_EQ(app.Run(), 2);
        EXPECT_NE(err.str().find(c.flag), std::string::npos) << err.str();
        // The outputs are checked before the data folder is made, so even an empty one would be a
        // failure.
        EXPECT_FALSE(fs::exists(data)) << "nothing ran";
    }
}

TEST_F(SavesTest, AReportThatCannotBeWrittenEndsWithStatusOne) {
    // On Linux this device opens normally but fails each write as if the disk were full. The
    // problem therefore appears only when the report is written, after the play, which gives
    // status 1 and not the 2 of a path refused beforehand.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "/dev/full is not available";
    options.autoplay = true;
    options.maxWaves = 1;
    options.report = "/dev/full";
    game::Application app(options, out, err);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_NE(err.str().find("report"), std::string::npos) << err.str();
}

// Any output flag that names, or resolves to, a file of the data folder is refused before anything is
// written: a report aimed at prefs.json once replaced the player's save and exited 0.
TEST_F(SavesTest, OutputsThatNameAFileOfTheDataFolderAreRefused) {
    {
        game::Application first(options, out, err);
        ASSERT_EQ(first.Run(), 0) << err.str();
    }
    const std::string saved = ReadText(data / "prefs.json");
    fs::create_directory_symlink(data, dir / "link-to-data");
    // A hard link is a second name for the same file. No comparison of paths can show that, so the
    // check has to ask whether the two are one file.
    fs::create_hard_link(data / "prefs.json", dir / "hard-link-to-save");
    // This folder has to exist for the path that goes into it and back out through ".." to
    // resolve.
    fs::create_directory(data / "sub");
    struct Case {
        const char* flag;
        std::string game::CommandLineOptions::*field;
        fs::path path;
    };
    // The save is named directly, by a detour through "..", through a linked folder and by a hard
    // link. The others name the analytics file, a picture that does not exist yet, the data folder
    // itself and a new folder inside it, so a refusal cannot depend on the target already being
    // there.
    const Case kCases[] = {
        {"--report", &game::CommandLineOptions::report, data / "prefs.json"},
        {"--report", &game::CommandLineOptions::report, data / "sub" / ".." / "prefs.json"},
        {"--trace", &game::CommandLineOptions::trace, data / "analytics.jsonl"},
        {"--trace", &game::CommandLineOptions::trace, dir / "link-to-data" / "prefs.json"},
        {"--report", &game::CommandLineOptions::report, dir / "hard-link-to-save"},
        {"--screenshot", &game::CommandLineOptions::screenshot, data / "prefs.json"},
        {"--screenshot", &game::CommandLineOptions::screenshot, dir / "link-to-data" / "new.png"},
        {"--preview-shots", &game::CommandLineOptions::previewShots, data},
        {"--preview-shots", &game::CommandLineOptions::previewShots, dir / "link-to-data" / "pictures"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path.string());
        game::CommandLineOptions o = options;
        // The flag is compared as a std::string, since comparing two char pointers would compare
        // addresses and not text.
        o.autoplay = c.flag == std::string("--report") || c.flag == std::string("--trace");
        o.maxWaves = o.autoplay ? 1 : 0;
        o.*c.field = c.path.string();
        err.str("");
        game::Application app(o, out, err);
        EXPECT_EQ(app.Run(), 2);
        EXPECT_NE(err.str().find(c.flag), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("data folder"), std::string::npos) << err.str();
        // The save must match byte for byte after each refusal, and the two checks after it show
        // that no new output was begun.
        EXPECT_EQ(ReadText(data / "prefs.json"), saved);
        EXPECT_FALSE(fs::exists(data / "new.png"));
        EXPECT_FALSE(fs::exists(data / "pictures"));
    }
}

TEST_F(SavesTest, OutputsThatResolveToEachOtherAreRefused) {
    fs::create_directory(dir / "out");
    fs::create_directory_symlink(dir / "out", dir / "link-to-out");
    options.autoplay = true;
    options.report = (dir / "out" / "run.json").string();
    // Neither file exists yet, so the two can be matched only by resolving the folder link in
    // front of the shared name run.json.
    options.trace = (dir / "link-to-out" / "run.json").string();
    game::Application app(options, out, err);
    EXPECT_EQ(app.Run(), 2);
    EXPECT_NE(err.str().find("same file"), std::string::npos) << err.str();
}

// A game whose data folder was removed, or whose lock file was replaced, once went on writing an unlocked
// folder (a second game could then play on it too).
TEST_F(SavesTest, ALostLockIsSaidAndTheGameStopsSaving) {
    enum class Loss { FolderRemoved, LockFileReplaced, LockFileDeleted };
    for (Loss loss : {Loss::FolderRemoved, Loss::LockFileReplaced, Loss::LockFileDeleted}) {
        SCOPED_TRACE(static_cast<int>(loss));
        // Each kind of loss starts from no folder at all; the game below then makes its own folder
        // and lock.
        fs::remove_all(data);
        err.str("");
        game::Application app(options, out, err);
        ASSERT_TRUE(app.Boot()) << err.str();
        app.engine().Step();
        // Empty text stands for a save that has not been written yet, which ReadText also gives
        // for a file it cannot open.
        const std::string before = fs::exists(data / "prefs.json") ? ReadText(data / "prefs.json") : "";
        if (loss == Loss::FolderRemoved) fs::remove_all(data);
        if (loss != Loss::FolderRemoved) fs::remove(data / ".lock");
        // The new file has the old name but is a different file, so a lock held on the deleted one
        // does not cover it. Checking only that the name exists would miss this case.
        if (loss == Loss::LockFileReplaced) dir.Write("data/.lock", "");
        // A pending change gives the game something to save, so the frames that follow would write
        // if the lost lock went unnoticed.
        EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 77);
        app.engine().RunFrames(3);
        EXPECT_NE(err.str().find("stops saving"), std::string::npos) << err.str();
        if (loss == Loss::FolderRemoved) {
            EXPECT_FALSE(fs::exists(data)) << "the folder is not made again without its lock";
        } else {
            EXPECT_EQ(ReadText(data / "prefs.json"), before) << "nothing is written into the unlocked folder";
        }
        // Finish must not save either: it reports the failure, and the removed folder stays
        // removed.
        EXPECT_EQ(app.Finish(), game::Application::kStatusSaveFailed);
        if (loss == Loss::FolderRemoved) {
            EXPECT_FALSE(fs::exists(data));
        }
        std::string said = err.str();
        // The first and last places of the phrase are equal only when it occurs once, although
        // several frames and Finish came after the loss.
        EXPECT_EQ(said.find("stops saving"), said.rfind("stops saving")) << "said once: " << said;
    }
}

TEST_F(SavesTest, AFailedAnalyticsWriteIsSaidOnceAndThePlayGoesOn) {
    // A folder in place of the analytics file makes it impossible to open for writing. Unlike a
    // failed save, this leaves the status at 0.
    fs::create_directories(data / "analytics.jsonl" / "in-the-way");
    options.frames = 0;
    options.autoplay = true;
    options.maxWaves = 2;
    game::Application app(options, out, err);
    EXPECT_EQ(app.Run(), 0) << err.str();
    std::string said = err.str();
    const std::string complaint = "cannot write the analytics file";
    ASSERT_NE(said.find(complaint), std::string::npos) << said;
    EXPECT_EQ(said.find(complaint), said.rfind(complaint)) << "said once: " << said;
    EXPECT_NE(out.str().find("\"waves\""), std::string::npos) << "the report was still written";
}

// A backup carries the save to a folder that does not exist yet: the same values, decrypted the same.
TEST_F(SavesTest, AnExportedSaveRestoresIntoAFreshFolder) {
    {
        game::Application app(options, out, err);
        ASSERT_TRUE(app.Boot()) << err.str();
        EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 1234);
        EncryptedPrefs::SetEncryptedInt("CoffeePointsCount", 56);
        EncryptedPrefs::SetEncryptedString("unit_name_place_1", "Intern");
        // The step puts the three values on disk, and the block then ends this game before the
        // export opens its folder.
        app.engine().Step();
        ASSERT_EQ(app.Finish(), 0) << err.str();
    }
    // Built from default options and not from the fixture's, so the run is given just the two
    // folders and the backup's path.
    game::CommandLineOptions exporting;
    exporting.dataDir = data.string();
    exporting.contentDir = COGWORK_TEST_CONTENT_DIR;
    exporting.exportSave = (dir / "progress.json").string();
    ASSERT_EQ(game::Application(exporting, out, err).Run(), 0) << err.str();

    game::CommandLineOptions importing;
    // Neither of these two folder levels exists, so the restore has to make both.
    importing.dataDir = (dir / "new-phone" / "data").string();
    importing.contentDir = COGWORK_TEST_CONTENT_DIR;
    importing.importSave = exporting.exportSave;
    ASSERT_EQ(game::Application(importing, out, err).Run(), 0) << err.str();

    options.dataDir = importing.dataDir;
    game::Application restored(options, out, err);
    ASSERT_TRUE(restored.Boot()) << err.str();
    // EncryptedPrefs is static, so these reads go through the game that was just booted on the
    // restored folder.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("PapperClipsCount"), 1234);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("CoffeePointsCount"), 56);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedString("unit_name_place_1"), "Intern");
    EXPECT_EQ(restored.Finish(), 0) << err.str();
}

TEST_F(SavesTest, ABackupThatIsNotGoodChangesNothing) {
    {
        game::Application app(options, out, err);
        ASSERT_EQ(app.Run(), 0) << err.str();
    }
    const std::string saved = ReadText(data / "prefs.json");
    game::CommandLineOptions exporting;
    exporting.dataDir = data.string();
    exporting.contentDir = COGWORK_TEST_CONTENT_DIR;
    exporting.exportSave = (dir / "progress.json").string();
    ASSERT_EQ(game::Application(exporting, out, err).Run(), 0) << err.str();
    const std::string good = ReadText(dir / "progress.json");
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string newer = good;
    // Both texts are 12 characters long, so only the digit changes. If the backup did not contain
    // this text, find would give npos and replace would throw, ending the test instead of passing
    // it with an unchanged backup.
    newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 9");
    const Case kCases[] = {
        {"cut off", good.substr(0, good.size() / 2), "damaged"},
        {"newer", newer, "newer version"},
        {"the save file itself", saved, "not a backup"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "bad.json", std::ios::binary) << c.text;
        // Each bad backup is tried on a folder with a save, which must keep its bytes, and on one
        // that does not exist, which must not be made.
        for (const fs::path& target : {data, dir / "never-made"}) {
            err.str("");
            game::CommandLineOptions importing;
            importing.dataDir = target.string();
            importing.contentDir = COGWORK_TEST_CONTENT_DIR;
            importing.importSave = (dir / "bad.json").string();
            EXPECT_EQ(game::Application(importing, out, err).Run(), 2);
            EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
            EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
        }
        EXPECT_EQ(ReadText(data / "prefs.json"), saved);
        // No copy of the old save may be left either, since the backup is refused before the
        // restore begins.
        EXPECT_FALSE(fs::exists(data / "prefs.json.before-restore"));
        EXPECT_FALSE(fs::exists(dir / "never-made"));
    }
}

TEST_F(SavesTest, ABackupMadeWithAnotherKeyIsRefused) {
    {
        game::Application app(options, out, err);
        ASSERT_TRUE(app.Boot()) << err.str();
        EncryptedPrefs::SetEncryptedInt("PapperClipsCount", 9);
        app.engine().Step();
        ASSERT_EQ(app.Finish(), 0) << err.str();
    }
    game::CommandLineOptions exporting;
    exporting.dataDir = data.string();
    exporting.contentDir = COGWORK_TEST_CONTENT_DIR;
    exporting.exportSave = (dir / "progress.json").string();
    ASSERT_EQ(game::Application(exporting, out, err).Run(), 0) << err.str();
    // The backup above was written under the key in use until now; from here the process
    // environment names a different one. The final 1 lets setenv replace a value already there.
    setenv(EncryptedPrefs::kEnvironmentVariable, "OtherKey12345678", 1);
    game::CommandLineOptions importing;
    importing.dataDir = (dir / "other").string();
    importing.contentDir = COGWORK_TEST_CONTENT_DIR;
    importing.importSave = exporting.exportSave;
    int status = game::Application(importing, out, err).Run();
    // Cleared straight after the run and before the checks, because the environment belongs to the
    // whole process and later tests would get this key too.
    unsetenv(EncryptedPrefs::kEnvironmentVariable);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("another save key"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "other"));
}

}  // namespace
