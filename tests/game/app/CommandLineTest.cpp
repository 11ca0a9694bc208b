/*
 * Checks how command line arguments become options, or a refusal, without starting the game. Each
 * test hands its flags to a helper that adds the program name, calls the parser with fresh options
 * and string streams, and returns status, options and both texts together. A table of bad command
 * lines shares one test, which expects the usage status, a complaint naming the fault, the usage
 * text and nothing on standard output. The remaining tests cover accepted flags, the defaults, the
 * printed version and help, and the limits of the seed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/CommandLine.h"

namespace {

using game::CommandLine;
using game::CommandLineOptions;

// Everything one call produced, held by value, so a test can compare several calls side by side.
struct Parsed {
    int status;
    CommandLineOptions options;
    std::string out, err;
};

// Takes args by value because it adds the program name in front. That insertion comes before any
// pointer is collected, since it can move the strings and leave earlier pointers dangling. The
// pointers stay good for the whole call, as args lives until the function returns. The list has no
// closing null pointer, so the parser has to go by the count.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "cogwork");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    p.status = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

// One command line that must be refused. The args leave out the program name, which Parse() adds.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // For a clash between two flags this can be the pair, as in "--report and --trace", or just
    // the flag that is out of place.
    const char* complaint;  // part of what the error says
};
// Test names in listings show the case, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadCommandLineTest : public ::testing::TestWithParam<BadCase> {};

// The complaint and the usage text must both go to the error stream. Standard output has to stay
// empty, so a script that captures it never takes an error for a result.
TEST_P(BadCommandLineTest, SaysWhatIsWrongShowsUsageAndExitsTwo) {
    Parsed p = Parse(GetParam().args);
    EXPECT_EQ(p.status, CommandLine::kUsageError);
    EXPECT_NE(p.err.find(GetParam().complaint), std::string::npos) << p.err;
    EXPECT_NE(p.err.find("Usage:"), std::string::npos) << p.err;
    EXPECT_TRUE(p.out.empty());
}

// The cases fall into values that are malformed or out of range, values that are missing or empty,
// and flags that exclude each other. Some sit right at a limit: 18446744073709551616 is 2 to the
// power of 64, one more than the largest seed. The pair out/x.json and out/./x.json names one file
// in two spellings, so comparing the raw strings would let it through. The window flags are
// refused together with --headless because there is no window for them to act on.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLineTest,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--turbo"}, "--turbo"}, BadCase{"FramesNotANumber", {"--frames", "many"}, "--frames"},
        BadCase{"FramesZero", {"--frames", "0"}, "--frames"}, BadCase{"FramesNegative", {"--frames", "-3"}, "--frames"},
        BadCase{"FramesMissingItsValue", {"--headless", "--frames"}, "--frames"},
        BadCase{"SeedNotANumber", {"--seed", "abc"}, "--seed"},
        BadCase{"MaxWavesZero", {"--max-waves", "0"}, "--max-waves"},
        BadCase{"ContentFolderMissing", {"--content", "/nonexistent/cogwork"}, "--content"},
        BadCase{"ScreenshotWithoutWindow", {"--headless", "--screenshot", "a.png"}, "--screenshot"},
        BadCase{"StrayArgument", {"play"}, "play"},
        // A sign once wrapped to 18446744073709551615; longer numbers all became one seed.
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed"},
        BadCase{"SeedPastSixtyFourBits", {"--seed", "18446744073709551616"}, "--seed"},
        BadCase{"SeedFarPastSixtyFourBits", {"--seed", "99999999999999999999999"}, "--seed"},
        BadCase{"SeedWithAPlus", {"--seed", "+3"}, "--seed"}, BadCase{"SeedEmpty", {"--seed", ""}, "--seed"},
        // An empty folder name once fell back to the player's real saves.
        BadCase{"DataDirEmpty", {"--data-dir", ""}, "--data-dir"},
        BadCase{
            "ReportAndTraceOneFile", {"--autoplay", "--report", "x.json", "--trace", "x.json"}, "--report and --trace"},
        BadCase{"ReportAndTraceOneFileSpeltTwoWays",
                {"--autoplay", "--report", "out/x.json", "--trace", "out/./x.json"},
                "--report and --trace"},
        BadCase{"ScreenshotAndReportOneFile",
                {"--autoplay", "--screenshot", "x", "--report", "x"},
                "--screenshot and --report"},
        BadCase{"TouchesWithoutWindow", {"--headless", "--show-touches"}, "--show-touches"},
        BadCase{"PreviewShotsWithoutWindow", {"--headless", "--preview-shots", "shots"}, "--preview-shots"},
        BadCase{"WindowSizeWithoutWindow", {"--headless", "--window-size", "1080x1920"}, "--window-size"},
        BadCase{"WindowSizeWithoutHeight", {"--window-size", "1080"}, "--window-size"},
        BadCase{"WindowSizeZero", {"--window-size", "0x1920"}, "--window-size"},
        BadCase{"WindowSizeNegative", {"--window-size", "1080x-5"}, "--window-size"},
        BadCase{"WindowSizeTrailingText", {"--window-size", "1080x1920px"}, "--window-size"},
        BadCase{"WindowSizeHuge", {"--window-size", "99999x1920"}, "--window-size"},
        BadCase{"PreviewShotsWithoutFolder", {"--preview-shots"}, "--preview-shots"},
        BadCase{"PreviewShotsEmptyFolder", {"--preview-shots", ""}, "--preview-shots"},
        BadCase{"PreviewShotsWithAutoplay", {"--autoplay", "--preview-shots", "shots"}, "--preview-shots"},
        BadCase{"ExportAndImportTogether", {"--export-save", "a.json", "--import-save", "b.json"}, "--export-save"},
        BadCase{"ExportWithAutoplay", {"--export-save", "a.json", "--autoplay"}, "--export-save"},
        BadCase{"ImportWithFrames", {"--import-save", "a.json", "--headless", "--frames", "3"}, "--import-save"},
        BadCase{"ImportEmptyFile", {"--import-save", ""}, "--import-save"}),
    [](const auto& info) { return std::string(info.param.name); });

// The general table only asks that --frames is named; this checks the wording. The allowed range
// must be given as starting at 1, so the message does not contradict the refusal of 0.
TEST(CommandLine, AZeroFrameCountIsExplainedAsNeedingOneOrMore) {
    Parsed p = Parse({"--frames", "0"});
    EXPECT_NE(p.err.find("from 1 to"), std::string::npos) << p.err;
    EXPECT_EQ(p.err.find("range 0"), std::string::npos) << "the message must not claim 0 is allowed: " << p.err;
}

TEST(CommandLine, VersionAndHelpPrintAndExitZero) {
    Parsed version = Parse({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, final line break included, so any extra text printed with the
    // version fails the test.
    EXPECT_EQ(version.out, std::string("cogwork ") + COGWORK_VERSION + "\n");
    // Both spellings must print the help to standard output and leave the error stream empty,
    // since asking for help is not an error.
    for (const char* flag : {"--help", "-h"}) {
        Parsed help = Parse({flag});
        EXPECT_EQ(help.status, 0) << flag;
        EXPECT_NE(help.out.find("--frames"), std::string::npos) << flag;
        EXPECT_TRUE(help.err.empty()) << flag;
    }
}

// Passes many flags in one call, which also shows that they may be combined and that each value
// lands in its own field.
TEST(CommandLine, GoodFlagsFillTheOptionsAndContinue) {
    Parsed p = Parse({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/x", "--autoplay",
                      "--max-waves", "3", "--report", "r.json", "--trace", "t.jsonl"});
    ASSERT_EQ(p.status, CommandLine::kContinue) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 120);
    // Stops the test if no seed was stored, because reading an empty optional on the next line
    // would be undefined.
    ASSERT_TRUE(p.options.seed.has_value());
    EXPECT_EQ(*p.options.seed, 42u);
    EXPECT_EQ(p.options.dataDir, "/tmp/x");
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_EQ(p.options.maxWaves, 3);
    EXPECT_EQ(p.options.report, "r.json");
    EXPECT_EQ(p.options.trace, "t.jsonl");
}

// The folder flags may go with a backup flag, whereas the table above has --autoplay and --frames
// refused beside one. The content folder is given as "." because the parser turns down a folder
// that does not exist.
TEST(CommandLine, ABackupFlagWithItsFoldersContinues) {
    Parsed p = Parse({"--export-save", "progress.json", "--data-dir", "saves", "--content", "."});
    EXPECT_EQ(p.status, CommandLine::kContinue) << p.err;
    EXPECT_EQ(p.options.exportSave, "progress.json");
    p = Parse({"--import-save", "progress.json", "--data-dir", "saves"});
    EXPECT_EQ(p.status, CommandLine::kContinue) << p.err;
    EXPECT_EQ(p.options.importSave, "progress.json");
}

TEST(CommandLine, TheWindowOnlyFlagsFillTheOptions) {
    Parsed p = Parse({"--show-touches", "--preview-shots", "shots"});
    ASSERT_EQ(p.status, CommandLine::kContinue) << p.err;
    EXPECT_TRUE(p.options.showTouches);
    EXPECT_EQ(p.options.previewShots, "shots");
    Parsed sized = Parse({"--window-size", "1080x1920"});
    ASSERT_EQ(sized.status, CommandLine::kContinue) << sized.err;
    EXPECT_EQ(sized.options.windowWidth, 1080);
    EXPECT_EQ(sized.options.windowHeight, 1920);
    // Showing touches is fine with the bot, unlike --preview-shots, which the table above refuses
    // together with --autoplay.
    Parsed touches = Parse({"--autoplay", "--show-touches"});
    EXPECT_EQ(touches.status, CommandLine::kContinue) << "an autoplay in a window may show its taps: " << touches.err;
}

TEST(CommandLine, NoFlagsOpenTheWindowWithAClockSeed) {
    Parsed p = Parse({});
    ASSERT_EQ(p.status, CommandLine::kContinue);
    EXPECT_FALSE(p.options.headless);
    // A count of 0 can only mean that no --frames was given, as the parser refuses an explicit 0.
    EXPECT_EQ(p.options.frames, 0);
    // The seed is left empty instead of being filled in here, so later code can tell a chosen seed
    // from none.
    EXPECT_FALSE(p.options.seed.has_value());
}

// The accepted side of the limit: 2 to the power of 64 less 1. The table above holds the next
// number up, which must be refused, so together they pin the boundary from both sides.
TEST(CommandLine, TheLargestSixtyFourBitSeedIsAccepted) {
    Parsed p = Parse({"--seed", "18446744073709551615"});
    ASSERT_EQ(p.status, CommandLine::kContinue) << p.err;
    EXPECT_EQ(*p.options.seed, 18446744073709551615u);
}

// Zero must not be taken for "no seed given". That is why the option is an optional and not a
// number with 0 as its empty value, and why the test checks both that a value is present and that
// it is 0.
TEST(CommandLine, SeedZeroIsASeedLikeAnyOther) {
    Parsed p = Parse({"--seed", "0"});
    ASSERT_EQ(p.status, CommandLine::kContinue);
    ASSERT_TRUE(p.options.seed.has_value());
    EXPECT_EQ(*p.options.seed, 0u);
}

}  // namespace
