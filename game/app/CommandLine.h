#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace game {

struct CommandLineOptions {
    bool headless = false;
    int frames = 0;  // 0: run until the window closes
    std::string screenshot;
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    int maxWaves = 0;
    int battles = 0;  // 0: one battle, reported as a single run
    std::string report;
    std::string trace;
    int windowWidth = 0;  // --window-size; 0: the default portrait window
    int windowHeight = 0;
    bool showTouches = false;  // draw the pointer and each tap, for recordings
    std::string previewShots;  // folder for one picture per employee; empty: none
    bool checkContent = false;
    bool timings = false;  // print the start-up's phases after the first frame
    std::string exportSave;  // write a backup of the save here, then exit
    std::string importSave;  // restore the save from this backup, then exit
};

class CommandLine {
public:
    static constexpr int kContinue = -1;
    static constexpr int kUsageError = 2;
    // Fills `options`; returns kContinue to run the game, 0 after --help or --version, kUsageError (with the
    // problem and the usage written to `err`) for a bad flag or value.
    static int Parse(int argc, const char* const* argv, CommandLineOptions& options, std::ostream& out,
                     std::ostream& err);
};

}  // namespace game
