/*
 * Carries one run of the program from its options to its exit status. Checking content and moving
 * a save need no engine and are dealt with first; otherwise Start locks the data folder, loads
 * content, opens the saves and builds the engine, scenes and services, in an order where later
 * steps use what earlier ones made. While the engine runs, its end-of-frame hook writes changed
 * saves, and a failed write sets a flag instead of throwing. Shutdown takes everything down,
 * engine first, and the flags then turn a status of 0 into kStatusSaveFailed.
 */
#include "game/app/Application.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>

#include "engine/audio/AudioDeviceOpening.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonReader.h"
#include "engine/files/OutputFile.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SaveBackup.h"
#include "engine/render/OverdrawMeter.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlBackend.h"
#include "engine/services/AnalyticsReporter.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/LocalSocialPlatform.h"
#include "engine/services/ReviewService.h"
#include "game/app/AnalyticsEvents.h"
#include "game/app/Autoplay.h"
#include "game/app/AutoplayCampaign.h"
#include "game/app/ContentCheck.h"
#include "game/app/FingerForCreos.h"
#include "game/app/GameContent.h"
#include "game/app/MakeScreenShotsPreview.h"
#include "game/app/OutputPaths.h"
#include "game/app/PreviewScene.h"
#include "game/app/ProgressTransfer.h"
#include "game/app/RateUS.h"
#include "game/app/RatingPanel.h"
#include "game/app/StartupScene.h"
#include "game/audio/DisplaySettings.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ProgressBackup.h"
#include "game/lobby/LobbyScene.h"
#include "game/scene/BattleScene.h"

namespace game {

namespace {
// Names inside the data folder. Playing, exporting and importing all open the save through
// kSaveFile, so they work on the same one.
constexpr const char* kSaveFile = "prefs.json";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kSocialFile = "social.jsonl";
constexpr const char* kReviewFile = "reviews.jsonl";
}  // namespace

Application::Application(CommandLineOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _out(out), _err(err) {}

Application::~Application() {
    // After an unexpected error the last resort has already saved and reported; tearing down a half-run
    // engine must not turn that into an abort.
    try {
        Shutdown();
    } catch (...) {
    }
}

std::filesystem::path Application::DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Cogwork", "CogworkOffice")) {
        // The path copies the text, so SDL's buffer, which the caller owns, can be freed before
        // returning.
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : here) / "cogwork-data";
}

std::filesystem::path Application::ContentDir() const {
    return _options.contentDir.empty() ? COGWORK_DEFAULT_CONTENT_DIR : _options.contentDir;
}

// Turns a ContentError into a message and false; other exceptions pass on to the caller.
bool Application::LoadContent() {
    std::filesystem::path dir = ContentDir();
    try {
        _content = std::make_unique<GameContent>(dir);
    } catch (const engine::ContentError& e) {
        _err << "cogwork: bad content: " << e.what() << '\n';
        return false;
    }
    return true;
}

bool Application::ChooseDataDir() {
    // A folder named in the options wins even for the autoplay. Only a folder made by
    // MakeScratchDir is remembered in _scratchDir, which is what Shutdown deletes, so a folder the
    // player named is never removed.
    if (!_options.dataDir.empty())
        _dataDir = _options.dataDir;
    else if (_options.autoplay)
        _dataDir = _scratchDir = MakeScratchDir();
    else
        _dataDir = DefaultDataDir();
    // Checked before anything is played: a folder that cannot take the save would lose the whole session.
    if (_lock.Acquire(_dataDir) != engine::DataFolderLock::Status::Held) {
        _err << "cogwork: " << _lock.Message() << '\n';
        return false;
    }
    return true;
}

// Needs _content for the settings and _dataDir for the paths, so LoadContent and ChooseDataDir
// must have succeeded. The key is resolved before the save is opened: a key that cannot be had
// ends the start with the save untouched.
bool Application::OpenSaves() {
    std::string key;
    try {
        key = EncryptedPrefs::ResolveKey(_content->settings(), std::getenv(EncryptedPrefs::kEnvironmentVariable));
    } catch (const std::exception& e) {
        _err << "cogwork: " << e.what() << '\n';
        return false;
    }
    _prefs = std::make_unique<engine::Preferences>(_dataDir / kSaveFile);
    _prefs->RemoveStaleTemporaries();
    auto loaded = _prefs->Load();
    // A damaged save is reported and the run goes on; a missing one passes without a word, as on a
    // first start.
    if (loaded.status == engine::Preferences::LoadResult::Status::Damaged)
        _err << "cogwork: " << loaded.message << '\n';
    EncryptedPrefs::Configure(_prefs.get(), key);
    _analytics = std::make_unique<engine::JsonlAnalyticsReporter>(
        _dataDir / kAnalyticsFile, [this](const std::string& problem) { _err << "cogwork: " << problem << '\n'; });
    AnalyticsEvents::SetReporter(_analytics.get());
    _social = std::make_unique<engine::LocalSocialPlatform>(_dataDir / kSocialFile);
    return true;
}

bool Application::CreateEngine() {
    engine::EngineOptions options;
    // A seed from the options makes the engine's random draws repeatable; without one the clock's
    // tick count serves.
    options.seed = _options.seed
                       ? *_options.seed
                       : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Kept so that RunAutoplay passes on the seed the engine really got, also when it came from
    // the clock.
    _seed = options.seed;
    std::unique_ptr<engine::RenderBackend> backend;
    std::unique_ptr<engine::AudioDeviceOpening> audio;
    if (_options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        engine::SdlBackendOptions sdl;
        sdl.screenWidth = options.screenWidth;
        sdl.screenHeight = options.screenHeight;
        // Both sizes must be positive to count; with just one given, the backend's own defaults
        // stand.
        if (_options.windowWidth > 0 && _options.windowHeight > 0) {
            sdl.windowWidth = _options.windowWidth;
            sdl.windowHeight = _options.windowHeight;
        }
#ifndef __EMSCRIPTEN__
        // The browser has no cache folder of ours; it rasterises each start.
        sdl.pictureCache = engine::PictureDiskCache::DefaultFolder("cogwork-office");
#endif
        // The sound device, and the sounds only it hears, are made while the window opens; its driver
        // starts first, since the device's slowest wait runs from that moment.
        audio = std::make_unique<engine::AudioDeviceOpening>(
            [this](const std::string& t) { _err << "cogwork: " << t << '\n'; });
        // The callback holds the local audio pointer by reference, so it must not be called once
        // CreateEngine has returned.
        sdl.whileWindowOpens = [this, &audio] {
            _content->sounds().RenderAhead();
            audio->OpenMeanwhile();
        };
        std::string error;
        backend = engine::SdlBackend::Create(sdl, error);
        if (!backend) {
            _err << "cogwork: cannot open the window: " << error << " (try --headless)\n";
            return false;
        }
        options.measureFrameTime = true;
        // A frame at 30 fps and speed x3 is six physics steps of game time: allow them before dropping any.
        options.maxFixedStepsPerFrame = 8;
    }
    options.recordFrameWork = _options.timings;
    bool windowed = !_options.headless;
    // The engine owns the backend from here on; screenshots and statistics reach it through
    // _engine->backend(), which ends with the engine.
    _engine = std::make_unique<engine::Engine>(options, std::move(backend));
    _engine->time().targetFrameRate = DisplaySettings::TargetFrameRate();
    _engine->SetMessageSink([this](const std::string& text) { _err << "cogwork: " << text << '\n'; });
    // Runs on the engine's frames, so a change to the saves waits no longer than the end of its
    // frame before a write is tried.
    _engine->SetEndOfFrameHook([this] {
        FlushSaves();
        ShowTimings();
    });
    // Headless runs keep the engine's silent recorder; the window plays through the sound device.
    if (windowed) _engine->SetAudio(_timings.Measure("audio", [&audio] { return audio->Take(); }));
    return true;
}

// The scene builders hold plain pointers to the content, platform, preferences and engine. This
// works because Shutdown destroys the engine, and the loader with it, before it frees the platform
// and preferences; the content stays until the Application goes.
void Application::RegisterScenes() {
    GameContent* content = _content.get();
    _engine->sceneLoader().RegisterSteps(
        BattleScene::kName, [content](engine::Scene& scene) { return BattleScene::Steps(scene, *content); });
    _engine->sceneLoader().RegisterSteps(
        LobbyScene::kName, [content](engine::Scene& scene) { return LobbyScene::Steps(scene, *content); });
    engine::SocialPlatform* social = _social.get();
    engine::Preferences* prefs = _prefs.get();
    std::filesystem::path previews = _options.previewShots;
    engine::Engine* engine = _engine.get();
    _engine->sceneLoader().Register(PreviewScene::kName, [content, previews, engine](engine::Scene& scene) {
        // The run ends once the last picture is saved.
        PreviewScene::Build(scene, *content, previews).OnFinished.Add([engine] { engine->Quit(); });
    });
    _engine->sceneLoader().Register(StartupScene::kName, [content, social, prefs](engine::Scene& scene) {
        StartupScene::Build(scene, *content, social, prefs);
    });
}

// The currency store lives from the start to the end of the run, so the very first battle, which opens
// before any lobby, credits its reward too; the lobby's own store then destroys itself.
void Application::CreateMoneyStore() {
    _engine->persistentScene().CreateObject("MoneyManager").AddComponent<MoneyManager>();
}

// RateUS and ProgressTransfer are given plain pointers to objects owned here, which Shutdown must
// withdraw before it frees them. The review service is built on *_prefs, so OpenSaves has to come
// first.
void Application::ConnectServices() {
    engine::Engine* window = _engine.get();
    const GameContent* content = _content.get();
    // The rating panel is looked up at each request and not kept, so no pointer to it can outlast
    // its scene.
    _review = std::make_unique<engine::LocalReviewService>(
        *_prefs, _dataDir / kReviewFile, [window, content](std::function<void(int)> closed) {
            RatingPanel::Find(*window, *content).Show(std::move(closed));
        });
    RateUS::UseService(_review.get());
#ifndef __EMSCRIPTEN__
    // The browser sets its own (downloads and a file picker) once the game is up.
    _transfer = std::make_unique<HomeFolderProgressTransfer>();
    ProgressTransfer::Use(_transfer.get());
#endif
    engine::Engine* engine = _engine.get();
    engine::SocialPlatform* social = _social.get();
    // Hidden, minimised or sent to the background: the platform hears it (and the game's time stops
    // through it); coming back is also the application's resume.
    _engine->SetVisibilityHook([engine, social](bool shown) {
        if (social) social->SetGameShown(shown);
        engine->SetApplicationPaused(!shown);
    });
}

// Called at the end of each frame but prints just once, so SinceStart measures up to the end of
// the first frame.
void Application::ShowTimings() {
    if (!_options.timings || _timingsShown) return;
    _timingsShown = true;
    const engine::SoundLibrary& sounds = _content->sounds();
    _err << "cogwork: "
         << _timings.Line(_engine->backend().timings(), sounds.renderAheadMilliseconds(), sounds.renderedAhead(),
                          _timings.SinceStart())
         << '\n';
}

// Reads the engine and its backend, so Shutdown calls it before destroying them. Sections without
// figures are left out, and a run with no measured frames prints nothing.
void Application::ShowFrameWork() {
    if (!_options.timings || _engine->frameWork().count() == 0) return;
    _err << "cogwork: frame work (update, drawing, present): " << _engine->frameWork().Summary() << '\n';
    if (_engine->drawnFrameWork().count() > 0)
        _err << "cogwork: frame work of the frames drawn: " << _engine->drawnFrameWork().Summary() << '\n';
    if (const engine::OverdrawMeter* overdraw = _engine->backend().overdraw(); overdraw && overdraw->frames() > 0)
        _err << "cogwork: overdraw (area drawn over the screen's area): " << overdraw->Summary() << '\n';
    // The cast gives null for the headless backend, which has no textures or window frames to
    // report.
    if (auto* window = dynamic_cast<engine::SdlBackend*>(&_engine->backend()); window && window->sprites()) {
        char line[96];
        // Bytes are divided by 1024 twice: 5242880 bytes print as 5.0 MiB.
        std::snprintf(line, sizeof line, "%zu textures, %.1f MiB", window->sprites()->size(),
                      static_cast<double>(window->sprites()->bytes()) / (1024.0 * 1024.0));
        _err << "cogwork: pictures kept at the end: " << line << '\n';
        const engine::TextureCache& pictures = *window->sprites();
        _err << "cogwork: pictures made: " << pictures.rasterised() << " rasterised, " << pictures.readFromDisk()
             << " read back from the disk; " << pictures.drawnFromNearSize()
             << " drawn from a raster of a near size while their size changed\n";
        _err << "cogwork: frames not drawn: " << window->idleFrames().unchanged() << " unchanged, "
             << window->idleFrames().deferred() << " small changes held to "
             << engine::IdleFrames::kQuietFramesPerSecond << " a second\n";
        _err << "cogwork: frames drawn only where they changed: " << window->partialFrames()
             << (window->keepsBackBuffer() ? "" : " (this window's back buffer is not known to keep its frame)")
             << '\n';
    }
}

// Autoplay is tested before the preview pictures, the same order Run uses, so with both options
// set the scene still fits the mode that plays.
bool Application::OpenFirstScene() {
    // The autoplay measures the battle: it starts there, so a seed's report does not depend on the
    // start-up's timing.
    const char* first = _options.autoplay                ? BattleScene::kName
                        : !_options.previewShots.empty() ? PreviewScene::kName
                                                         : StartupScene::kName;
    try {
        // The overlay goes into the persistent scene so that it outlasts scene changes, and is
        // built inside the try so that bad content in it also ends the start with a message.
        if (_options.showTouches) {
            engine::Scene& kept = _engine->persistentScene();
            engine::Scene::ConstructionScope scope(kept, /*inject=*/false);
            FingerForCreos::BuildOverlay(kept, *_content);
        }
        _engine->LoadSceneNow(first);
    } catch (const engine::ContentError& e) {
        _err << "cogwork: bad content: " << e.what() << '\n';
        return false;
    }
    return true;
}

// Content can still prove bad while a scene opens in mid-run; that gives 2, as it does at the
// start. Shutting down is left to the caller, which may want the engine for a screenshot first.
int Application::RunLoop(int frames) {
    try {
        _engine->Run(frames);
    } catch (const engine::ContentError& e) {
        _err << "cogwork: bad content: " << e.what() << '\n';
        return 2;
    }
    return 0;
}

// Looks without creating or opening anything, so a refusal leaves the disk as it was. An empty
// option means that output was not asked for.
bool Application::CheckOutputFolders() {
    struct Output {
        const char* flag;
        const std::string& path;
    };
    for (const Output& o : {Output{"--screenshot", _options.screenshot}, Output{"--report", _options.report},
                            Output{"--trace", _options.trace}, Output{"--export-save", _options.exportSave}}) {
        if (o.path.empty()) continue;
        // "out/run.json" is checked against "out"; a bare "run.json" has an empty parent path,
        // which stands for the current folder.
        std::filesystem::path folder = std::filesystem::path(o.path).parent_path();
        if (folder.empty()) folder = ".";
        // With an error code the folder tests answer false instead of throwing, so a path that
        // cannot be examined is reported like a missing folder.
        std::error_code ec;
        std::string problem;
        if (!std::filesystem::is_directory(folder, ec))
            problem = "its folder does not exist";
        else if (std::filesystem::is_directory(o.path, ec))
            problem = "it is a folder";
        else if (::access(folder.c_str(), W_OK) != 0)
            problem = std::string("its folder cannot be written: ") + std::strerror(errno);
        if (problem.empty()) continue;
        // Found now rather than after the whole run has been played for nothing.
        _err << "cogwork: cannot write " << o.flag << " \"" << o.path << "\": " << problem << '\n';
        return false;
    }
    return true;
}

bool Application::CheckOutputsAwayFromSaves() {
    std::string problem = OutputPaths::Problem(_options, _dataDir);
    if (problem.empty()) return true;
    _err << "cogwork: " << problem << '\n';
    return false;
}

// Gives 0 when the first scene is open, 1 when the engine cannot be made and 2 for trouble with
// folders, files, saves or content. A failed step undoes nothing itself: Shutdown, which the
// destructor also runs, copes with whatever part was built.
int Application::Start() {
    if (!CheckOutputFolders()) return 2;
    // The data folder is known (and locked) before any output file is opened, so none can be the save.
    if (!ChooseDataDir() || !CheckOutputsAwayFromSaves()) return 2;
    if (_options.autoplay && !OpenAutoplayFiles()) return 2;
    // OpenSaves must stay on the right of the ||, since it reads the settings of the content
    // loaded on the left.
    if (!_timings.Measure("content", [this] { return LoadContent(); }) || !OpenSaves()) return 2;
    if (!CreateEngine()) return 1;
    RegisterScenes();
    CreateMoneyStore();
    ConnectServices();
    return _timings.Measure("scene", [this] { return OpenFirstScene(); }) ? 0 : 2;
}

bool Application::Boot() { return Start() == 0; }

int Application::Run() {
    // Answered before Start, so checking the content takes no lock and opens no window.
    if (_options.checkContent) return ContentCheck::Run(ContentDir(), _out, _err);
    if (!_options.exportSave.empty() || !_options.importSave.empty()) return RunSaveTransfer();
    if (int status = Start(); status != 0) return status;
    if (_options.autoplay) {
        int result = 0;
        try {
            result = RunAutoplay();
        } catch (const engine::ContentError& e) {
            _err << "cogwork: bad content: " << e.what() << '\n';
            Shutdown();
            return 2;
        }
        // A picture of how the run ended: long enough for the results window's two-second delay.
        if (result == 0 && !_options.screenshot.empty()) {
            result = RunLoop(kScreenshotSettleFrames);
            if (result == 0 && !_engine->backend().SaveScreenshot(_options.screenshot)) result = 1;
        }
        // Shutdown makes the last save, which can still fail, so the status is worked out after
        // it. A screenshot must come before it, since the picture is taken from the engine's
        // backend.
        Shutdown();
        return WithSaveStatus(result);
    }
    if (!_options.previewShots.empty()) {
        int result = RunPreviewShots();
        Shutdown();
        return WithSaveStatus(result);
    }
    int status = RunLoop(_options.frames);
    // A failed screenshot turns a good run into status 1, but a run that already failed keeps its
    // own status and takes no picture.
    if (status == 0 && !_options.screenshot.empty() && !_engine->backend().SaveScreenshot(_options.screenshot))
        status = 1;
    Shutdown();
    return WithSaveStatus(status);
}

// The trace is checked first, on every call, because it must be flushed even in frames that
// changed no save.
void Application::FlushSaves() {
    CheckTrace();
    // The lock is asked about last, so its check is made just for frames that have something to
    // write.
    if (!_prefs || !_prefs->HasNewChanges() || !LockHolds()) return;
    if (!_prefs->Flush()) ReportSaveFailure();
}

// Shutdown calls this after destroying the engine, so values stored while the game's objects were
// being destroyed are still written.
void Application::SaveBeforeExit() {
    if (!_prefs || !_prefs->HasUnsavedChanges() || !LockHolds()) return;
    if (!_prefs->SaveIfUnsaved()) ReportSaveFailure();
}

// A lost lock stays lost for the rest of the run: the flag answers at once from then on, so the
// message appears once and a lock that looks whole again does not restart the saving.
bool Application::LockHolds() {
    if (_lockLost) return false;
    std::string why = _lock.LostBecause();
    if (why.empty()) return true;
    // Writing on would recreate the folder without its lock, or share it with a game that took the new lock.
    _lockLost = true;
    // Makes the exit status tell of the lost saves even when the run otherwise ends well.
    _saveFailed = true;
    _err << "cogwork: " << why << " while the game ran; it no longer holds the data folder, so it stops saving\n";
    // The analytics file lies in the same data folder, so its reports have to stop with the saves.
    AnalyticsEvents::SetReporter(nullptr);
    return false;
}

// A file stream buffers what it is given, so a full disk may show only when it is flushed. The
// first failure sets _outputFailed, which keeps the message to one, changes the exit status and
// ends the run through Quit.
void Application::CheckTrace() {
    if (!_traceFile.is_open() || _outputFailed) return;
    _traceFile.flush();
    if (_traceFile) return;
    _outputFailed = true;
    _err << "cogwork: cannot write the trace file \"" << _options.trace << "\": " << std::strerror(errno) << '\n';
    if (_engine) _engine->Quit();
}

void Application::ReportSaveFailure() {
    _saveFailed = true;
    // Said once per distinct problem: a folder that stays broken would otherwise repeat it at every change.
    if (_prefs->LastError() == _lastSaveError) return;
    // Only the latest problem is remembered: failures A, A, B, A print A, B and A.
    _lastSaveError = _prefs->LastError();
    _err << "cogwork: could not write the save file: " << _lastSaveError << '\n';
}

int Application::Finish(int status) {
    Shutdown();
    return WithSaveStatus(status);
}

// Replaces a success and nothing else: 0 with a failed save becomes kStatusSaveFailed, while 2
// stays 2, since the earlier failure says more.
int Application::WithSaveStatus(int status) const {
    return status == 0 && (_saveFailed || _outputFailed) ? kStatusSaveFailed : status;
}

// May run twice, as it does when Run has finished and the destructor follows: by then the pointers
// are null and the scratch path is empty, so the second pass has nothing left to do. The engine
// goes first because its scenes and hooks use the services freed below.
void Application::Shutdown() {
    if (_engine) {
        ShowFrameWork();
        _engine.reset();
    }
    SaveBeforeExit();
    // These static holders outlive the Application, so they let go of their pointers before the
    // objects behind them are freed.
    AnalyticsEvents::SetReporter(nullptr);
    EncryptedPrefs::Unconfigure();
    RateUS::UseService(nullptr);
    // Withdraws the transfer set in ConnectServices and leaves alone another one put in its place
    // since.
    if (_transfer && ProgressTransfer::Current() == _transfer.get()) ProgressTransfer::Use(nullptr);
    _transfer.reset();
    _social.reset();
    // The review service was built on *_prefs, so it goes before the preferences.
    _review.reset();
    _prefs.reset();
    _analytics.reset();
    // Released after the last save and once the reporter is gone, so another game cannot take the
    // folder while this one still writes to it.
    _lock.Release();
    if (!_scratchDir.empty()) {
        // A scratch folder that cannot be removed is left behind without a message; it does not
        // change the exit status.
        std::error_code ec;
        std::filesystem::remove_all(_scratchDir, ec);
        _scratchDir.clear();
    }
}

// Reads settings.json alone, so moving a save does not need the rest of the content to load. The
// environment variable is passed in just as OpenSaves does it.
bool Application::ReadSaveKey(std::string& key) {
    try {
        std::filesystem::path settings = ContentDir() / "settings.json";
        nlohmann::json doc = engine::JsonReader::LoadFile(settings, settings.string());
        key = EncryptedPrefs::ResolveKey(doc, std::getenv(EncryptedPrefs::kEnvironmentVariable));
    } catch (const std::exception& e) {
        _err << "cogwork: " << e.what() << '\n';
        return false;
    }
    return true;
}

// With both options set, the export runs and the import is ignored. The key is resolved for
// either, so a key problem stops an export too. The lock is given back here because Run returns
// this status without calling Shutdown.
int Application::RunSaveTransfer() {
    std::string key;
    if (!ReadSaveKey(key)) return 2;
    int status = _options.exportSave.empty() ? ImportSave(key) : ExportSave(key);
    _lock.Release();
    return status;
}

int Application::ExportSave(const std::string& key) {
    (void)key;  // a backup carries the values as stored: the key only matters when one is restored
    if (!CheckOutputFolders() || !ChooseDataDir() || !CheckOutputsAwayFromSaves()) return 2;
    engine::Preferences save(_dataDir / kSaveFile);
    auto loaded = save.Load();
    // Playing accepts a missing or damaged save, but a backup of one would be worthless. Both
    // cases return before the output is written, so an older backup at the same path is kept.
    if (loaded.status == engine::Preferences::LoadResult::Status::Missing) {
        _err << "cogwork: there is no save in " << _dataDir.string() << " to back up\n";
        return 1;
    }
    if (loaded.status == engine::Preferences::LoadResult::Status::Damaged) {
        _err << "cogwork: " << loaded.message << "; no backup was made\n";
        return 1;
    }
    std::string error;
    if (!engine::OutputFile::Write(_options.exportSave, ProgressBackup::Make(save), error)) {
        _err << "cogwork: cannot write the backup \"" << _options.exportSave << "\": " << error << '\n';
        return 1;
    }
    _out << "cogwork: backed up " << save.AllValues().size() << " values of " << save.File().string() << " to "
         << _options.exportSave << '\n';
    return 0;
}

int Application::ImportSave(const std::string& key) {
    // The whole file is checked before the data folder is made or touched.
    engine::SaveBackup::Read read = engine::SaveBackup::Load(_options.importSave);
    // Asked only of a file that was read, so the reader's own message is not replaced. A file that
    // reads well can still be refused here for its key.
    if (read.ok) read.problem = ProgressBackup::KeyProblem(read.values, key);
    if (!read.ok || !read.problem.empty()) {
        _err << "cogwork: cannot restore \"" << _options.importSave << "\": " << read.problem
             << "; nothing was changed\n";
        return 2;
    }
    // Taking the lock keeps a restore from overwriting the save of a game that is running on the
    // same folder.
    if (!ChooseDataDir()) return 2;
    engine::Preferences save(_dataDir / kSaveFile);
    save.RemoveStaleTemporaries();
    auto loaded = save.Load();
    // Damage in the present save is reported but does not stop the restore, which replaces that
    // save anyway.
    if (loaded.status == engine::Preferences::LoadResult::Status::Damaged)
        _err << "cogwork: " << loaded.message << '\n';
    engine::SaveBackup::Restored restored = engine::SaveBackup::WriteAsSave(read.values, save);
    if (!restored.ok) {
        _err << "cogwork: cannot restore \"" << _options.importSave << "\": " << restored.message << '\n';
        return 1;
    }
    _out << "cogwork: " << restored.message << '\n';
    return 0;
}

std::filesystem::path Application::MakeScratchDir() {
    std::random_device entropy;
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = base / ("cogwork-autoplay-" + std::to_string(entropy()));
        // create_directory gives true only if this call made the folder; a name already taken
        // gives false, so two runs never share one and the loop draws another number.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return base / "cogwork-autoplay";
}

// Outputs that were not asked for leave their stream closed, and RunAutoplay and CheckTrace tell
// by is_open() whether there is a file to use.
bool Application::OpenAutoplayFiles() {
    struct Output {
        const std::string& path;
        std::ofstream& file;
        const char* what;
    };
    for (const Output& o :
         {Output{_options.report, _reportFile, "report"}, Output{_options.trace, _traceFile, "trace"}}) {
        if (o.path.empty()) continue;
        // Opening empties an existing file, which is why Start compares the outputs with the data
        // folder beforehand.
        o.file.open(o.path, std::ios::out | std::ios::trunc);
        if (!o.file) {
            _err << "cogwork: cannot write the " << o.what << " file \"" << o.path << "\": " << std::strerror(errno)
                 << '\n';
            return false;
        }
    }
    return true;
}

int Application::RunPreviewShots() {
    std::error_code ec;
    std::filesystem::create_directories(_options.previewShots, ec);
    // The result of making the folders is not looked at; this test covers a folder that was there
    // already as well as one that could not be made.
    if (!std::filesystem::is_directory(_options.previewShots, ec)) {
        _err << "cogwork: cannot write --preview-shots into \"" << _options.previewShots
             << "\": it is not a folder that can be made\n";
        return 2;
    }
    auto* preview = _engine->FindObjectOfType<MakeScreenShotsPreview>();
    if (!preview) return 1;
    // Six figures give a limit of 60 * (4 + 6) = 600 frames, ten seconds at 60 a second, where the
    // pictures need about five.
    int figures = static_cast<int>(preview->Dragons.size());
    // Two seconds, half a second a figure, and room to spare; a stuck run must not hang a script.
    int limit = 60 * (4 + figures);
    // RunLoop gives 0 both when the preview quits the engine and when the limit runs out, so
    // finished() has to tell the two apart.
    if (int status = RunLoop(limit); status != 0) return status;
    if (!preview->finished()) {
        _err << "cogwork: the preview pictures did not finish in " << limit << " frames\n";
        return 1;
    }
    if (preview->failures() > 0) return 1;
    _out << "cogwork: wrote " << figures << " preview pictures into " << _options.previewShots << '\n';
    return 0;
}

// Plays a series when a number of battles is given and a single battle otherwise; either way one
// JSON report comes out. It needs the battle scene open, which OpenFirstScene sees to for the
// autoplay.
int Application::RunAutoplay() {
    Autoplay::Settings settings;
    settings.seed = _seed;
    settings.maxWaves = _options.maxWaves;
    settings.maxFrames = _options.frames;
    settings.trace = _traceFile.is_open() ? &_traceFile : nullptr;
    GameTrace::Json report;
    if (_options.battles > 0) {
        AutoplayCampaign campaign(*_engine, {settings, _options.battles});
        if (!campaign.Play()) {
            _err << "cogwork: the autoplay found no battle to play\n";
            return 1;
        }
        report = campaign.Report();
    } else {
        Autoplay autoplay(*_engine, settings);
        if (!autoplay.Play()) {
            _err << "cogwork: the autoplay found no battle to play\n";
            return 1;
        }
        report = autoplay.Report();
    }
    // Without a report file the report goes to the normal output, apart from the messages, which
    // go to _err.
    std::ostream& out = _reportFile.is_open() ? static_cast<std::ostream&>(_reportFile) : _out;
    out << report.dump(2) << '\n';
    // Flushed before the stream is tested, since a write that fails in the buffer would otherwise
    // pass for a success.
    out.flush();
    bool written = static_cast<bool>(out);
    // The trace is flushed once more for lines written after the last end-of-frame check.
    if (_traceFile.is_open()) {
        _traceFile.flush();
        written = written && static_cast<bool>(_traceFile);
    }
    if (!written) {
        _err << "cogwork: could not write the autoplay's report or trace\n";
        return 1;
    }
    return 0;
}

}  // namespace game
