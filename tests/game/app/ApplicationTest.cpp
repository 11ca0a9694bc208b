// The whole start-up: content checks, save folder and the headless run, in process and as the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/loop/Engine.h"
#include "game/app/Application.h"
#include "game/economy/MoneyManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test works on its own copy of the content and its own save folder inside a temporary
// directory, so a test may break definitions or write saves without touching the source content or
// another test. Run() drives the whole program in process; tests that need to look inside build
// the Application themselves and call Boot().
class ApplicationTest : public ::testing::Test {
protected:
    // The recursive option is needed because the defs and scenes subfolders have to come along.
    // Three frames keep the default run short, and the timings test relies on exactly that count.
    // The data folder is only named here, not created, so each test begins as a first launch.
    void SetUp() override {
        fs::copy(COGWORK_TEST_CONTENT_DIR, content, fs::copy_options::recursive);
        options.headless = true;
        options.frames = 3;
        options.contentDir = content.string();
        options.dataDir = (dir / "data").string();
    }
    // Changes one definition file of the copy in place. The file is parsed in full before the same
    // path is opened for writing, since opening it for output empties it. The output stream is a
    // temporary that closes at the end of its statement, so the edit is on disk before a later
    // Run() reads it.
    void EditDefs(const std::string& file, const std::function<void(json&)>& edit) {
        fs::path path = content / "defs" / file;
        json doc = json::parse(std::ifstream(path));
        edit(doc);
        std::ofstream(path) << doc.dump(2);
    }
    // Each call is a new launch on the same folders, so a second call in one test finds the saves
    // of the first. The text in out and err adds up over the calls unless the test clears it.
    int Run() {
        game::Application app(options, out, err);
        return app.Run();
    }

    // Declared before content, whose initialiser uses it; members are built in the order they are
    // declared.
    testing_support::TempDir dir{"cogwork-app"};
    fs::path content = dir / "content";
    game::CommandLineOptions options;
    std::ostringstream out, err;
};

TEST_F(ApplicationTest, AHeadlessRunOfSomeFramesEndsCleanlyAndSaves) {
    EXPECT_EQ(Run(), 0) << err.str();
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
}

TEST_F(ApplicationTest, TheCurrencyStoreLivesFromTheStartSoTheFirstBattleCanPayIntoIt) {
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    game::MoneyManager* store = game::MoneyManager::Instance();
    ASSERT_NE(store, nullptr);
    // The store has to belong to the persistent scene, not to the start-up scene that happens to
    // be active, or it would go away with that scene when the lobby replaces it.
    EXPECT_EQ(&store->gameObject().scene(), &app.engine().persistentScene());
    store->AddMoney(game::MoneyType::GoldCoins, 40);
    app.engine().LoadScene("Lobby");
    app.engine().RunFrames(2);
    ASSERT_EQ(app.engine().activeScene()->name(), "Lobby");
    EXPECT_EQ(game::MoneyManager::Instance(), store) << "the lobby's own store gave way to it";
    // Finding a single store shows that the lobby's copy is really gone, not merely passed over by
    // Instance().
    EXPECT_EQ(app.engine().FindObjectsOfType<game::MoneyManager>(true).size(), 1u);
    // Coins added as GoldCoins are read back as PapperClips. The save folder began empty, so the
    // 40 added before the scene change must be the whole balance.
    EXPECT_EQ(store->PapperClips(), 40);
}

// --timings names each phase once, after the first frame; headless nothing is synthesised.
TEST_F(ApplicationTest, TimingsPrintTheStartUpPhasesOnce) {
    options.timings = true;
    ASSERT_EQ(Run(), 0) << err.str();
    std::string text = err.str();
    // The position of the heading is kept: the search for a second heading starts one character
    // after it, and the phases are looked for only from there on. The order of the phases among
    // themselves is not checked.
    auto at = text.find("start-up (ms): content ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("start-up (ms):", at + 1), std::string::npos) << "printed more than once";
    for (const char* phase : {"scene ", "renderer ", "fonts ", "pictures ", "sounds not synthesised", "first frame "})
        EXPECT_NE(text.find(phase, at), std::string::npos) << phase;
}

TEST_F(ApplicationTest, TimingsEndWithEveryFramesWorkTimeAndOnlyWhenAsked) {
    // The first run is the control without the flag. The error text is then emptied, so that what
    // the second run prints is judged alone; its count of 3 frames comes from SetUp.
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_EQ(err.str().find("frame work"), std::string::npos) << err.str();
    options.timings = true;
    err.str("");
    ASSERT_EQ(Run(), 0) << err.str();
    EXPECT_NE(err.str().find("frame work (update, drawing, present): 3 frames, p50 "), std::string::npos) << err.str();
}

TEST_F(ApplicationTest, BootOpensTheStartUpWhichLoadsTheBattleOnTheFirstLaunch) {
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    ASSERT_NE(app.engine().activeScene(), nullptr);
    EXPECT_EQ(app.engine().activeScene()->name(), "Startup");
    // Boot() alone leaves the start-up scene active. The 90 frames give it time to finish and hand
    // over to the battle scene.
    app.engine().Run(90);
    EXPECT_EQ(app.engine().activeScene()->name(), "SampleScene");
}

// A window on SDL's dummy video driver: the pictures are the renderer's own, not a screen's.
TEST_F(ApplicationTest, PreviewShotsWriteOneNonBlankPictureForEachEmployee) {
    // The window keeps its rasterised pictures in the user's cache folder: here, the test's own.
    struct CacheHome {
        // Kept apart from had, because a variable set to an empty string and one that is not set
        // at all must each be restored as they were.
        std::string saved;
        bool had;
        // The old value is copied into a string before setenv runs, since the pointer getenv
        // returned may not outlive a change to the environment.
        explicit CacheHome(const fs::path& folder) : had(std::getenv("XDG_CACHE_HOME") != nullptr) {
            if (had) saved = std::getenv("XDG_CACHE_HOME");
            setenv("XDG_CACHE_HOME", folder.c_str(), 1);
        }
        // Runs when the test body is left, also when an ASSERT returns early, so later tests in
        // this process see the user's own setting again.
        ~CacheHome() { had ? setenv("XDG_CACHE_HOME", saved.c_str(), 1) : unsetenv("XDG_CACHE_HOME"); }
    } cacheHome(dir / "cache");
    // These options bypass the command line parser, which refuses preview shots together with a
    // headless run. The frame count goes back to 0, the value the parser leaves when no count is
    // given.
    options.headless = false;
    options.frames = 0;
    options.previewShots = (dir / "shots").string();
    ASSERT_EQ(Run(), 0) << err.str();
    // The expected names come from the same content copy the program read, so the test follows the
    // employee list when it changes.
    json employees = json::parse(std::ifstream(content / "defs" / "employees.json"))["employees"];
    ASSERT_FALSE(employees.empty());
    for (const json& employee : employees) {
        fs::path file = dir / "shots" / ("preview_" + employee["ItemName"].get<std::string>() + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        // A PNG of one flat colour compresses to very little, so a size above 10000 bytes stands
        // in for looking at the picture.
        EXPECT_GT(fs::file_size(file), 10000u) << file << " looks blank";
    }
    // Each comparison adds 0 or 1. The total must equal the number of employees, which also
    // catches a surplus picture or two employees writing to the same file name.
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(dir / "shots")) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, employees.size());
    EXPECT_FALSE(fs::is_empty(dir / "cache" / "cogwork-office" / "pictures"));
}

TEST_F(ApplicationTest, TheAutoplayStartsInTheBattle) {
    options.autoplay = true;
    game::Application app(options, out, err);
    ASSERT_TRUE(app.Boot()) << err.str();
    EXPECT_EQ(app.engine().activeScene()->name(), "SampleScene");
}

// One way to spoil a definition file: edit changes the parsed document, and field is the text the
// error must contain. That text may go beyond the path of the value and include part of the
// message, such as the allowed range.
struct BrokenContentCase {
    const char* name;
    const char* file;
    std::function<void(json&)> edit;
    const char* field;
};
// Test names in listings show the case, not its bytes.
void PrintTo(const BrokenContentCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter interface alone instead of TestWithParam, which would bring in a second
// ::testing::Test base beside the one from ApplicationTest.
class BrokenContentTest : public ApplicationTest, public ::testing::WithParamInterface<BrokenContentCase> {};

// The message must hold the full path of the file in this test's own copy, not just its name, so
// that a user with several content folders can tell which one is at fault.
TEST_P(BrokenContentTest, StopsWithStatusTwoNamingFileAndField) {
    const BrokenContentCase& c = GetParam();
    EditDefs(c.file, c.edit);
    EXPECT_EQ(Run(), 2);
    std::string message = err.str();
    EXPECT_NE(message.find((content / "defs" / c.file).string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
}

// Each case spoils a single value and leaves the rest valid, so the reported field can only come
// from that edit. The 5000000000 in the last case is a proper JSON integer but lies above
// 2147483647, the largest 32-bit int. The case names become part of the test names, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Application, BrokenContentTest,
    ::testing::Values(BrokenContentCase{"WrongType", "employees.json",
                                        [](json& j) { j["employees"][0]["Speed"] = "fast"; }, "employees[0].Speed"},
                      BrokenContentCase{"UnknownReference", "levels.json",
                                        [](json& j) { j["levels"][0]["Waves"][1]["EnemyUnits"][0] = "ghost"; },
                                        "levels[0].Waves[1].EnemyUnits[0]"},
                      BrokenContentCase{"WaveWithoutEnemies", "levels.json",
                                        [](json& j) { j["levels"][0]["Waves"][0]["EnemyUnits"] = json::array(); },
                                        "levels[0].Waves[0].EnemyUnits"},
                      // Numbers past what a battle can play once ran for minutes, ate gigabytes or never ended a wave.
                      BrokenContentCase{"EnergyPerTickInTheThousands", "employees.json",
                                        [](json& j) { j["employees"][0]["EnergyPerTick"] = 1000; },
                                        "employees[0].EnergyPerTick: 1000 is out of range (0 to 4)"},
                      BrokenContentCase{"SpeedFarBelowZero", "employees.json",
                                        [](json& j) { j["employees"][1]["Speed"] = -1e30; },
                                        "employees[1].Speed: -1e+30 is out of range"},
                      BrokenContentCase{"EnemySpeedFarBelowZero", "enemies.json",
                                        [](json& j) { j["enemies"][0]["Speed"] = -1e30; }, "enemies[0].Speed"},
                      BrokenContentCase{"KillCostPastEveryInt", "enemies.json",
                                        [](json& j) { j["enemies"][0]["KillCost"] = 5000000000LL; },
                                        "enemies[0].KillCost"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, AMissingDefinitionFileStopsWithStatusTwo) {
    fs::remove(content / "defs" / "floors.json");
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(err.str().find("floors.json"), std::string::npos) << err.str();
}

TEST_F(ApplicationTest, ABrokenSceneLayoutStopsWithStatusTwo) {
    fs::path layout = content / "scenes" / "battle.json";
    json doc = json::parse(std::ifstream(layout));
    // Text replaces the fourth entry, as the index counts from 0; the error is expected to count
    // the same way.
    doc["field"]["places"][3] = "here";
    std::ofstream(layout) << doc.dump(2);
    // The start-up comes first; the fault shows when the battle is built behind it.
    options.frames = 120;
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(err.str().find("field.places[3]"), std::string::npos) << err.str();
}

// The real program, so the exit status is what a shell sees.
class ProgramTest : public ::testing::Test {
protected:
    // Finds the game next to the running test binary through Linux's /proc, so the working
    // directory does not matter. readlink writes no terminating zero, hence the string is built
    // from the returned length. On failure the path is empty, which Exec reports as a program that
    // was not built.
    static fs::path Program() {
        char self[PATH_MAX] = {};
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        return n > 0 ? fs::path(std::string(self, static_cast<std::size_t>(n))).parent_path() / "cogwork" : fs::path();
    }
    // before: shell words run first, in the same shell (a limit for the program, say).
    int Exec(const std::string& args, const std::string& before = "") {
        fs::path program = Program();
        if (!fs::exists(program)) ADD_FAILURE() << "the game program is not built next to the tests: " << program;
        // The shell splits args at spaces, so one string can carry several flags. The before text
        // is put in as it stands and must end with its own separator, as "ulimit -f 1; " does.
        // Both redirections start their files anew, so Read() shows the latest call only.
        std::string command =
            before + program.string() + " " + args + " > " + (dir / "out").string() + " 2> " + (dir / "err").string();
        // std::system returns a wait status, not an exit code. A shell that did not exit normally
        // gives -1, which no test expects.
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that does not exist reads as an empty string, so the searches in the tests then fail
    // instead of throwing.
    std::string Read(const char* name) {
        std::ifstream in(dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing_support::TempDir dir{"cogwork-program"};
};

TEST_F(ProgramTest, AnUnknownFlagExitsTwoWithUsage) {
    EXPECT_EQ(Exec("--no-such-flag"), 2);
    EXPECT_NE(Read("err").find("--no-such-flag"), std::string::npos);
    EXPECT_NE(Read("err").find("Usage:"), std::string::npos);
}

TEST_F(ProgramTest, VersionAndHelpExitZero) {
    EXPECT_EQ(Exec("--version"), 0);
    EXPECT_NE(Read("out").find(COGWORK_VERSION), std::string::npos);
    EXPECT_EQ(Exec("--help"), 0);
    EXPECT_NE(Read("out").find("--headless"), std::string::npos);
}

// A write past the file-size limit once killed the game with SIGXFSZ and no word; it is a failed write now.
TEST_F(ProgramTest, AFileSizeLimitMakesAFailedWriteNotAKill) {
    // The limit is a single block, which the trace of a three-wave battle outgrows. Status 1 sets
    // a failed write apart from the 2 used for bad flags and broken content, and the message has
    // to name the trace.
    int status = Exec("--headless --autoplay --max-waves 3 --seed 1 --data-dir " + (dir / "data").string() +
                          " --trace " + (dir / "trace.jsonl").string(),
                      "ulimit -f 1; ");
    EXPECT_EQ(status, 1) << Read("err");
    EXPECT_NE(Read("err").find("trace"), std::string::npos) << Read("err");
}

TEST_F(ProgramTest, AHeadlessRunOfSomeFramesExitsZero) {
    EXPECT_EQ(Exec("--headless --frames 30 --seed 5 --data-dir " + (dir / "data").string()), 0) << Read("err");
}

}  // namespace
