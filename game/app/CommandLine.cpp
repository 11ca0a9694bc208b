#include "game/app/CommandLine.h"

#include <climits>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace game {

namespace {
// CLI11's own positive-number check words a zero as "not in range 0 to ...", which reads as if 0 were
// allowed; this one says what a count must be.
const CLI::Validator kCountOfOneOrMore(
    [](std::string& text) -> std::string {
        try {
            std::size_t used = 0;
            long long value = std::stoll(text, &used);
            if (used == text.size() && value >= 1 && value <= INT_MAX) return {};
        } catch (const std::exception&) {
        }
        return "expected a whole number from 1 to " + std::to_string(INT_MAX) + ", got \"" + text + "\"";
    },
    "INT>=1");
}  // namespace

int CommandLine::Parse(int argc, const char* const* argv, CommandLineOptions& o, std::ostream& out,
                       std::ostream& err) {
    CLI::App app{"Cogwork Office: turn the gears, hire the office, hold the line.", "cogwork"};
    app.set_version_flag("--version", std::string("cogwork ") + COGWORK_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window");
    app.add_option("--frames", o.frames, "Run N frames, then exit")->check(kCountOfOneOrMore);
    app.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file");
    app.add_option("--data-dir", o.dataDir, "Folder of the save file and analytics");
    app.add_option("--content", o.contentDir, "Folder of the game's content")->check(CLI::ExistingDirectory);
    std::uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of every random draw, so a run can be replayed");
    app.add_flag("--autoplay", o.autoplay, "Let a bot play through the pointer");
    app.add_option("--max-waves", o.maxWaves, "Autoplay: stop after this many waves")->check(kCountOfOneOrMore);
    app.add_option("--report", o.report, "Autoplay: write the JSON report here (default: standard output)");
    app.add_option("--trace", o.trace, "Autoplay: write one JSON line per game event here");
    try {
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
    if (*seedOpt) o.seed = seed;
    if (!o.autoplay && (o.maxWaves > 0 || !o.report.empty() || !o.trace.empty())) {
        err << "cogwork: --max-waves, --report and --trace belong to --autoplay; add --autoplay\n\n" << app.help();
        return kUsageError;
    }
    if (!o.screenshot.empty() && o.headless) {
        err << "cogwork: --screenshot needs a window; drop --headless\n\n" << app.help();
        return kUsageError;
    }
    return kContinue;
}

}  // namespace game
