#pragma once
// The frame loop: the layer above core, physics, drawing, audio, tweens, input and the interface that composes
// them. It owns time, scenes (and each scene's physics world), routines, tweens, input, audio and drawing, and
// runs the frame in a fixed order: input → fixed physics steps with triggers → Update → routines → tweens →
// LateUpdate → drawing → deferred destruction and scene loads.
#include <array>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunningEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/StagedScene.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/loop/FrameWorkTimes.h"
#include "engine/ui/InterfacePointer.h"

namespace engine {

class RenderBackend;
class TweenManager;
class AudioSystem;
class Camera;
class PhysicsWorld;

struct EngineOptions {
    // Headless and test runs use this fixed frame time; the window measures its frames.
    float fixedFrameTime = 1.0f / 60.0f;
    bool measureFrameTime = false;
    int screenWidth = 720;  // the portrait logical screen, 9:16
    int screenHeight = 1280;
    std::uint64_t seed = 1;
    int maxFixedStepsPerFrame = 5;
    // Notes each frame's work time (for --timings); off, a frame reads no clock for it.
    bool recordFrameWork = false;
};

class Engine : public RunningEngine {
public:
    explicit Engine(EngineOptions options = {});
    Engine(EngineOptions options, std::unique_ptr<RenderBackend> backend);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TweenManager& tweens() override { return *_tweens; }
    AudioSystem& audio() override { return *_audio; }
    void SetAudio(std::unique_ptr<AudioSystem> audio);
    Pointer& pointer() override { return _pointer; }
    Keyboard& keyboard() override { return _keyboard; }
    RenderBackend& backend() override { return *_backend; }
    Random& random() override { return _random; }
    TemplateRegistry& templates() { return _templates; }
    SceneLoader& sceneLoader() { return _loader; }
    int screenWidth() const override { return _options.screenWidth; }
    int screenHeight() const override { return _options.screenHeight; }

    // Scenes. The active scene is replaced by loads; the persistent scene holds objects kept across loads.
    Scene* activeScene() const override { return _active.get(); }
    // A scene's physics world, made on first use and dropped with the scene; FindPhysics never makes one.
    PhysicsWorld& PhysicsOf(Scene& scene) override;
    PhysicsWorld* FindPhysics(const Scene& scene) const override;
    Scene& persistentScene() const override { return *_persistent; }
    // Loads at the end of the current frame, all build steps at once; false, with a message, when the name
    // is not registered.
    bool LoadScene(const std::string& name) override;
    // Replaces the active scene immediately (start-up and tests).
    bool LoadSceneNow(const std::string& name);
    // Builds the scene in the background, one build step at the end of each frame, beside the active
    // scene; it replaces the active scene in the frame after its last step once activation is allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) override;
    void DontDestroyOnLoad(GameObject& obj) override;
    // Where load errors and other platform messages go (stderr by default).
    void SetMessageSink(std::function<void(const std::string&)> sink) { _messages = std::move(sink); }
    void Message(const std::string& text) const override;

    Camera* mainCamera() const override;

    // Runs one frame. A host loop of its own (the browser's) calls this once per frame.
    void Step();
    void RunFrames(int frames);
    // Window loop: runs until the window closes, Quit() is called, or maxFrames frames ran (when > 0).
    void Run(int maxFrames = 0);
    void Quit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    void SetApplicationPaused(bool paused);
    // Called every frame just before the engine reads the pointer (the scripted pointer hooks in here).
    void SetBeforeInputHook(std::function<void()> hook) { _beforeInput = std::move(hook); }
    // Called whenever the game is shown or hidden (window focus and minimise).
    void SetVisibilityHook(std::function<void(bool shown)> hook) { _visibility = std::move(hook); }
    // For a platform that learns of visibility outside the frame (a browser page gets no frames once
    // hidden); calls the visibility hook when it changes. The window's own events arrive here too.
    void SetShown(bool shown);
    bool shown() const { return _shown; }
    // Called last in every frame, after destruction and scene loads (the save store flushes here).
    void SetEndOfFrameHook(std::function<void()> hook) { _endOfFrame = std::move(hook); }

    // The active scene, if there is one, then the persistent one: walked without a list to allocate, since
    // the frame loop asks for them several times a frame.
    class SceneRange {
    public:
        SceneRange(Scene* active, Scene* persistent)
            : _scenes{active ? active : persistent, persistent}, _count(active ? 2 : 1) {}
        Scene* const* begin() const { return _scenes.data(); }
        Scene* const* end() const { return _scenes.data() + _count; }

    private:
        std::array<Scene*, 2> _scenes;
        std::size_t _count;
    };
    SceneRange LiveScenes() const { return {_active.get(), _persistent.get()}; }
    // The same scenes as a list, for the callers that keep one.
    std::vector<Scene*> Scenes() const;
    // Each Step's own time, when EngineOptions::recordFrameWork is on.
    const FrameWorkTimes& frameWork() const { return _frameWork; }
    // The same for the frames the backend drew (one that changed nothing is not drawn).
    const FrameWorkTimes& drawnFrameWork() const { return _drawnFrameWork; }

private:
    void SceneClosed(Scene& scene) override;
    void AdvanceTime();
    void RunStarts();
    void DispatchInput();
    void DispatchPress(Vec2 screen);
    void DispatchRelease(Vec2 screen);
    void PressWorld(Vec2 screen);
    void FixedSteps();
    template <class Fn>
    void ForEachRunning(FrameHook hook, Fn fn);
    template <class Fn>
    void ForEachLive(Fn fn);
    void Draw();
    void EndFrame();
    void ActivateScene(const std::string& name);
    void ActivateStaged(StagedScene& staged);
    void AdvanceAsyncLoads();

    EngineOptions _options;
    Random _random;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<RenderBackend> _backend;
    Pointer _pointer;
    Keyboard _keyboard;
    TemplateRegistry _templates;
    SceneLoader _loader;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::string _pendingLoad;
    std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;
    struct SceneWorld {
        const Scene* scene;
        std::unique_ptr<PhysicsWorld> world;
    };
    std::vector<SceneWorld> _worlds;
    InterfacePointer _interfacePointer;
    std::unique_ptr<StagedScene> _staged;  // the scene of the first background load, being built
    Ref<GameObject> _pointerTarget;
    double _fixedAccumulator = 0;
    bool _quit = false;
    bool _shown = true;
    std::function<void()> _beforeInput;
    std::function<void(bool)> _visibility;
    std::function<void()> _endOfFrame;
    std::function<void(const std::string&)> _messages;
    // For each of Update, LateUpdate and FixedUpdate: both scenes' live components that run it, in
    // execution order, kept until either scene's list changes.
    struct LiveKey {
        std::uint64_t active = 0, persistent = 0;
        bool operator==(const LiveKey&) const = default;
    };
    struct RunningList {
        std::vector<Component*> components;
        LiveKey key;
        bool ready = false;
    };
    RunningList _running[3];  // by Scene::RunningIndex
    // The lists and activations under which the last walk of the waiting components started none: until
    // either changes, none can start, and hidden objects' components are not walked every frame.
    struct StartsKey {
        LiveKey live;
        std::uint64_t activations = 0;
        bool operator==(const StartsKey&) const = default;
    };
    StartsKey _nothingToStartAt;
    bool _nothingToStart = false;
    std::uint64_t _lastTicks = 0;
    FrameWorkTimes _frameWork;
    FrameWorkTimes _drawnFrameWork;
};

}  // namespace engine
