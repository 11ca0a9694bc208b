#pragma once
// Start-up and the main loop: reads the command line's choices, loads and checks the content, opens the
// save file, builds the engine with a window or headless, registers the scenes and runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/prefs/DataFolderLock.h"
#include "game/app/CommandLine.h"
#include "game/app/StartupTimings.h"

namespace engine {
class Engine;
class Preferences;
class AnalyticsReporter;
class SocialPlatform;
class ReviewService;
}  // namespace engine

namespace game {

class GameContent;
class ProgressTransfer;

class Application {
public:
    static constexpr int kScreenshotSettleFrames = 150;

    Application(CommandLineOptions options, std::ostream& out, std::ostream& err);
    ~Application();

    static constexpr int kStatusSaveFailed = 1;

    // Exit status: 0 on a clean end, 2 for bad content, settings or data folder, 1 when the window cannot
    // open or a save could not be written.
    int Run();
    // The one way the save reaches the disk: writes what changed since the last write and reports a failed
    // write at once. The engine calls it at the end of every frame.
    void FlushSaves();
    // Last resort after an unexpected error: writes whatever is not on disk yet, touching nothing else.
    void SaveBeforeExit();
    bool SaveFailed() const { return _saveFailed; }
    // The steps of Run before the loop, for tests; false (with the reason on `err`) on failure.
    bool Boot();
    // The end of Run after Boot, for tests that drive the frames themselves: shuts down, gives the status.
    int Finish(int status = 0);
    engine::Engine& engine() { return *_engine; }
    engine::Preferences* preferences() { return _prefs.get(); }
    static std::filesystem::path DefaultDataDir();

private:
    // The one start-up path of Run and Boot: exit status 0 when the first scene is up.
    int Start();
    std::filesystem::path ContentDir() const;
    bool LoadContent();
    bool ChooseDataDir();
    bool CheckOutputFolders();
    bool CheckOutputsAwayFromSaves();
    void ReportSaveFailure();
    // False, said once, when the data folder or its lock file went away under the running game.
    bool LockHolds();
    // --trace: a write that failed ends the run at once with status 1.
    void CheckTrace();
    int WithSaveStatus(int status) const;
    bool OpenSaves();
    bool CreateEngine();
    void RegisterScenes();
    void ConnectServices();
    // --timings: the start-up's phases, once, after the first frame is presented.
    void ShowTimings();
    // --timings: each frame's own work time over the whole run, at the end.
    void ShowFrameWork();
    // The first scene: the start-up, or the battle itself for the autoplay. False (with the reason) on
    // bad content.
    bool OpenFirstScene();
    // Runs the window or headless loop; content that turns out bad while a scene loads ends it with 2.
    int RunLoop(int frames);
    void CreateMoneyStore();
    void Shutdown();
    // Autoplay: the report and trace files open before anything runs, so a bad path stops at once.
    bool OpenAutoplayFiles();
    int RunAutoplay();
    // --preview-shots: one picture per employee into the folder; 0 when every one was written.
    int RunPreviewShots();
    static std::filesystem::path MakeScratchDir();
    // --export-save and --import-save: the backup's work without playing; the exit status.
    int RunSaveTransfer();
    int ExportSave(const std::string& key);
    int ImportSave(const std::string& key);
    // The save key from the content's settings (or the environment), without loading the rest.
    bool ReadSaveKey(std::string& key);

    CommandLineOptions _options;
    StartupTimings _timings;  // its clock starts with the application
    bool _timingsShown = false;
    std::ostream& _out;
    std::ostream& _err;
    std::filesystem::path _dataDir;
    engine::DataFolderLock _lock;
    bool _saveFailed = false;
    bool _lockLost = false;
    bool _outputFailed = false;
    std::string _lastSaveError;
    std::unique_ptr<GameContent> _content;
    std::unique_ptr<engine::Preferences> _prefs;
    std::unique_ptr<engine::AnalyticsReporter> _analytics;
    std::unique_ptr<engine::SocialPlatform> _social;
    std::unique_ptr<engine::ReviewService> _review;
    std::unique_ptr<ProgressTransfer> _transfer;
    std::unique_ptr<engine::Engine> _engine;
    std::uint64_t _seed = 0;
    // An autoplay without --data-dir plays on a fresh save folder, removed at the end, so a run depends on
    // its seed alone and leaves the player's saves alone.
    std::filesystem::path _scratchDir;
    std::ofstream _reportFile;
    std::ofstream _traceFile;
};

}  // namespace game
