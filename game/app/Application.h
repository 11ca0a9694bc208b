#pragma once
// Start-up and the main loop: reads the command line's choices, loads and checks the content, opens the
// save file, builds the engine with a window or headless, registers the scenes and runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/app/CommandLine.h"

namespace engine {
class Engine;
class Preferences;
class AnalyticsReporter;
}  // namespace engine

namespace game {

class GameContent;

class Application {
public:
    static constexpr int kScreenshotSettleFrames = 150;

    Application(CommandLineOptions options, std::ostream& out, std::ostream& err);
    ~Application();

    // Exit status: 0 on a clean end, 2 for bad content or settings, 1 when the window cannot open.
    int Run();
    // The steps of Run before the loop, for tests; false (with the reason on `err`) on failure.
    bool Boot();
    engine::Engine& engine() { return *_engine; }
    static std::filesystem::path DefaultDataDir();

private:
    // The one start-up path of Run and Boot: exit status 0 when the first scene is up.
    int Start();
    bool LoadContent();
    bool OpenSaves();
    bool CreateEngine();
    void RegisterScenes();
    void Shutdown();
    // Autoplay: the report and trace files open before anything runs, so a bad path stops at once.
    bool OpenAutoplayFiles();
    int RunAutoplay();
    static std::filesystem::path MakeScratchDir();

    CommandLineOptions _options;
    std::ostream& _out;
    std::ostream& _err;
    std::filesystem::path _dataDir;
    std::unique_ptr<GameContent> _content;
    std::unique_ptr<engine::Preferences> _prefs;
    std::unique_ptr<engine::AnalyticsReporter> _analytics;
    std::unique_ptr<engine::Engine> _engine;
    std::uint64_t _seed = 0;
    // An autoplay without --data-dir plays on a fresh save folder, removed at the end, so a run depends on
    // its seed alone and leaves the player's saves alone.
    std::filesystem::path _scratchDir;
    std::ofstream _reportFile;
    std::ofstream _traceFile;
};

}  // namespace game
