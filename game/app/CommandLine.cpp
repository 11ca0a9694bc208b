/*
 * Turns the program's arguments into options and tells the caller whether to run the game or exit,
 * and with which status. CLI11 checks each value by itself through the validators; the tests after
 * the parse then cover empty names and flags that do not go together, and the first one that fails
 * ends the call. The seed and the window size are read as text and converted after the parse, by
 * the same functions their validators use, so a check and its conversion cannot disagree.
 */
#include "game/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game {

namespace {
// CLI11's own positive-number check words a zero as "not in range 0 to ...", which reads as if 0 were
// allowed; this one says what a count must be.
const CLI::Validator kCountOfOneOrMore(
    [](std::string& text) -> std::string {
        // stoll throws both for text without a number and for one beyond long long; the empty
        // handler lets either case fall through to the message below.
        try {
            std::size_t used = 0;
            long long value = std::stoll(text, &used);
            // The whole text must be used: "12abc" stops after 2 of 5 characters and is refused.
            // The upper bound is there because the options are ints. An empty string tells CLI11
            // that the value is valid.
            if (used == text.size() && value >= 1 && value <= INT_MAX) return {};
        } catch (const std::exception&) {
        }
        return "expected a whole number from 1 to " + std::to_string(INT_MAX) + ", got \"" + text + "\"";
    },
    "INT>=1");

// Digits only, within 64 bits: a sign would wrap to a huge seed and a longer number would saturate, so two
// different seeds on the command line would replay the same run.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not a digit, so "12x" leaves the pointer
    // short of the end, and 18446744073709551616 comes back as out of range.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

const CLI::Validator kSeedNumber(
    [](std::string& text) -> std::string {
        if (ParseSeed(text)) return {};
        return "expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"";
    },
    "UINT64");

// "WIDTHxHEIGHT", each from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1080x1920" gives 1080 and 1920. "1080x" fails on its empty second
    // part, and "10x20x30" fails because reading "20x30" stops at the second x.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const char* from, const char* to, int& value) {
        auto result = std::from_chars(from, to, value);
        return from != to && result.ec == std::errc() && result.ptr == to && value >= 1 && value <= 16384;
    };
    return number(text.data(), text.data() + x, width) &&
           number(text.data() + x + 1, text.data() + text.size(), height);
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int w = 0, h = 0;
        if (ParseWindowSize(text, w, h)) return {};
        return "expected WIDTHxHEIGHT in pixels, each from 1 to 16384 (e.g. 1080x1920), got \"" + text + "\"";
    },
    "WxH");

std::string Normalised(const std::string& path) {
    std::error_code ec;
    // Works on the path alone, so the files need not exist yet: "out/../a.json" and "a.json" come
    // out equal. If the absolute path cannot be had, the path is compared as given.
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return (ec ? std::filesystem::path(path) : full).lexically_normal().string();
}

// The name of a flag whose file is the same as an earlier one's, or empty.
std::string SharedOutput(const CommandLineOptions& o) {
    struct Output {
        const char* flag;
        const std::string& path;
    };
    const Output outputs[] = {{"--screenshot", o.screenshot}, {"--report", o.report}, {"--trace", o.trace}};
    // Compares each pair once and names the earlier flag first: --report a.json with --trace
    // ./a.json meets at i = 2, j = 1 and gives "--report and --trace". Empty paths are skipped, or
    // two flags left out would count as the same file.
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (!outputs[i].path.empty() && !outputs[j].path.empty() &&
                Normalised(outputs[i].path) == Normalised(outputs[j].path))
                return std::string(outputs[j].flag) + " and " + outputs[i].flag;
    return {};
}
}  // namespace

int CommandLine::Parse(int argc, const char* const* argv, CommandLineOptions& o, std::ostream& out, std::ostream& err) {
    CLI::App app{"Cogwork Office: turn the gears, hire the office, hold the line.", "cogwork"};
    app.set_version_flag("--version", std::string("cogwork ") + COGWORK_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window");
    // The check refuses 0, so a count that is still 0 after the parse means the flag was not
    // given. The tests below rely on this for --frames, --max-waves and --battles.
    app.add_option("--frames", o.frames, "Run N frames, then exit")->check(kCountOfOneOrMore);
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file");
    // The option is kept because an empty string cannot tell a flag given with an empty name from
    // one left out.
    auto* dataDirOpt = app.add_option("--data-dir", o.dataDir, "Folder of the save file and analytics");
    app.add_option("--content", o.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    std::string seedText;
    auto* seedOpt =
        app.add_option("--seed", seedText, "Seed of every random draw, so a run can be replayed")->check(kSeedNumber);
    app.add_flag("--autoplay", o.autoplay, "Let a bot play through the pointer");
    app.add_option("--max-waves", o.maxWaves, "Autoplay: stop after this many waves")->check(kCountOfOneOrMore);
    app.add_option("--battles", o.battles, "Autoplay: play this many battles in a row, visiting the lobby between")
        ->check(kCountOfOneOrMore);
    app.add_option("--report", o.report, "Autoplay: write the JSON report here (default: standard output)");
    app.add_option("--trace", o.trace, "Autoplay: write one JSON line per game event here");
    std::string windowSizeText;
    auto* windowSizeOpt =
        app.add_option("--window-size", windowSizeText, "Window: open at WIDTHxHEIGHT pixels")->check(kWindowSize);
    app.add_flag("--show-touches", o.showTouches, "Window: draw the pointer and a ripple at each tap");
    app.add_flag(
        "--timings", o.timings,
        "Print the start-up's phases in milliseconds after the first frame, and the frames' work times at the end");
    auto* previewOpt = app.add_option("--preview-shots", o.previewShots,
                                      "Window: save one picture per employee (preview_NAME.png) into DIR, then exit");
    auto* exportOpt =
        app.add_option("--export-save", o.exportSave,
                       "Write a backup of the save (of --data-dir, or the usual folder) to FILE, then exit");
    auto* importOpt = app.add_option("--import-save", o.importSave,
                                     "Restore the save from the backup FILE (into --data-dir, or the usual folder), "
                                     "keeping the replaced save beside it, then exit");
    app.add_flag("--check-content", o.checkContent,
                 "Read all the content (files, pictures, sounds) without playing and list every problem");
    try {
        // CLI11 reports help and version as exceptions derived from ParseError, so their handlers
        // must stand before the general one, or both would end as usage errors.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << "cogwork " << COGWORK_VERSION << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "cogwork: " << e.what() << "\n\n" << app.help();
        return kUsageError;
    }
    // Left unset without the flag, so a seed of 0 stays distinct from no seed.
    if (*seedOpt) o.seed = ParseSeed(seedText);
    if (*windowSizeOpt) ParseWindowSize(windowSizeText, o.windowWidth, o.windowHeight);
    // An empty folder name would quietly fall back to the player's real saves.
    if (*dataDirOpt && o.dataDir.empty()) {
        err << "cogwork: --data-dir needs a folder name, got an empty one\n\n" << app.help();
        return kUsageError;
    }
    if ((*exportOpt && o.exportSave.empty()) || (*importOpt && o.importSave.empty())) {
        err << "cogwork: --export-save and --import-save need a file name, got an empty one\n\n" << app.help();
        return kUsageError;
    }
    if (!o.exportSave.empty() || !o.importSave.empty()) {
        // At least one of the two names is set here, so the first part only rules out both
        // together.
        bool alone = !(!o.exportSave.empty() && !o.importSave.empty()) && !o.autoplay && !o.checkContent &&
                     o.previewShots.empty() && o.screenshot.empty() && o.frames == 0;
        if (!alone) {
            err << "cogwork: --export-save and --import-save each do their work and exit; give one of them, with "
                   "--data-dir and --content at most\n\n"
                << app.help();
            return kUsageError;
        }
    }
    if (std::string shared = SharedOutput(o); !shared.empty()) {
        err << "cogwork: " << shared << " name the same file; give each its own\n\n" << app.help();
        return kUsageError;
    }
    // Refused rather than ignored, so a forgotten --autoplay does not start an ordinary game.
    if (!o.autoplay && (o.maxWaves > 0 || o.battles > 0 || !o.report.empty() || !o.trace.empty())) {
        err << "cogwork: --max-waves, --battles, --report and --trace belong to --autoplay; add --autoplay\n\n"
            << app.help();
        return kUsageError;
    }
    if (*previewOpt && o.previewShots.empty()) {
        err << "cogwork: --preview-shots needs a folder name, got an empty one\n\n" << app.help();
        return kUsageError;
    }
    // An empty --preview-shots has been turned away above, so a name that is empty here means the
    // flag was left out.
    if (o.headless && (o.showTouches || !o.previewShots.empty() || *windowSizeOpt)) {
        err << "cogwork: --show-touches, --window-size and --preview-shots need a window; drop --headless\n\n"
            << app.help();
        return kUsageError;
    }
    if (!o.previewShots.empty() && o.autoplay) {
        err << "cogwork: --preview-shots takes its own pictures; it does not go with --autoplay\n\n" << app.help();
        return kUsageError;
    }
    if (!o.screenshot.empty() && o.headless) {
        err << "cogwork: --screenshot needs a window; drop --headless\n\n" << app.help();
        return kUsageError;
    }
    // The only way to kContinue. After any other result the options may already be partly or
    // wholly filled, so the caller must look at the result before using them.
    return kContinue;
}

}  // namespace game
