/*
 * Runs the game frame by frame and swaps scenes between frames. Step carries each frame from time
 * and pending Starts through input, fixed steps, updates and drawing to EndFrame, which destroys
 * objects and performs the queued loads. Component callbacks walk the persistent and active scenes
 * merged into one execution order, and the merged lists are kept until a version number changes.
 * Both kinds of load end in ActivateStaged, where the old scene goes before the new one wakes. Run
 * adds pacing around Step, while RunFrames calls it back to back.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Lets a fixed step run when rounding leaves the accumulated time up to a microsecond short.
constexpr double kStepTolerance = 1e-6;

// Notes the frame's time on leaving Step, however it leaves; a drawn frame's also under `drawn`.
class FrameWorkClock {
public:
    FrameWorkClock(FrameWorkTimes* times, FrameWorkTimes* drawn, const RenderBackend& backend)
        : _times(times),
          _drawn(drawn),
          _backend(backend),
          _start(times ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
    ~FrameWorkClock() {
        if (!_times) return;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
        _times->Add(ms);
        // The backend's flag is read on leaving Step, so after a full frame it tells of that
        // frame's Draw.
        if (_drawn && _backend.drewLastFrame()) _drawn->Add(ms);
    }
    FrameWorkClock(const FrameWorkClock&) = delete;
    FrameWorkClock& operator=(const FrameWorkClock&) = delete;

private:
    FrameWorkTimes* _times;
    FrameWorkTimes* _drawn;
    const RenderBackend& _backend;
    std::chrono::steady_clock::time_point _start;
};

std::uint64_t NowMicros() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

Engine::Engine(EngineOptions options) : Engine(options, std::make_unique<HeadlessBackend>()) {}

// The tween manager is given _random, so _random must stay declared before _tweens in the class. A
// null backend falls back to the headless one.
Engine::Engine(EngineOptions options, std::unique_ptr<RenderBackend> backend)
    : _options(options),
      _random(options.seed),
      _tweens(std::make_unique<TweenManager>(_random)),
      _audio(std::make_unique<AudioSystem>()),
      _backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()) {
    _time.deltaTime = _time.unscaledDeltaTime = options.fixedFrameTime;
    _time.fixedDeltaTime = options.fixedFrameTime;
    _persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
}

// The scenes go while the other members still exist. Left to member order, _worlds would be
// destroyed before the scenes, because it is declared after them.
Engine::~Engine() {
    _staged.reset();
    _active.reset();
    _persistent.reset();
}

PhysicsWorld& Engine::PhysicsOf(Scene& scene) {
    if (PhysicsWorld* world = FindPhysics(scene)) return *world;
    // Each world has its own allocation, so references handed out earlier survive the list
    // growing.
    _worlds.push_back({&scene, std::make_unique<PhysicsWorld>(scene)});
    return *_worlds.back().world;
}

PhysicsWorld* Engine::FindPhysics(const Scene& scene) const {
    for (const SceneWorld& w : _worlds)
        if (w.scene == &scene) return w.world.get();
    return nullptr;
}

void Engine::SceneClosed(Scene& scene) {
    auto it = std::find_if(_worlds.begin(), _worlds.end(), [&](const SceneWorld& w) { return w.scene == &scene; });
    if (it == _worlds.end()) return;
    // Out of the list before it goes: its teardown hands kept bodies to the other scene's world.
    std::unique_ptr<PhysicsWorld> closing = std::move(it->world);
    _worlds.erase(it);
    closing.reset();
}

void Engine::SetAudio(std::unique_ptr<AudioSystem> audio) { _audio = std::move(audio); }

void Engine::Message(const std::string& text) const {
    if (_messages)
        _messages(text);
    else
        std::cerr << "cogwork: " << text << '\n';
}

std::vector<Scene*> Engine::Scenes() const {
    SceneRange live = LiveScenes();
    return {live.begin(), live.end()};
}

Camera* Engine::mainCamera() const { return FindObjectOfType<Camera>(); }

bool Engine::LoadScene(const std::string& name) {
    if (!_loader.IsRegistered(name)) {
        Message("cannot load the scene \"" + name + "\": no scene of that name is registered");
        return false;
    }
    // Only the name is noted here, and EndFrame does the load. A second request in the same frame
    // replaces the first.
    _pendingLoad = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!_loader.IsRegistered(name)) {
        Message("cannot load the scene \"" + name + "\": no scene of that name is registered");
        return false;
    }
    ActivateScene(name);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!_loader.IsRegistered(name)) {
        Message("cannot load the scene \"" + name + "\": no scene of that name is registered");
        // An unknown name still yields an operation, already done and failed, so the caller need
        // not test for null.
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // Loads queue up, and AdvanceAsyncLoads works on the front one until it activates or fails.
    _asyncLoads.push_back(op);
    return op;
}

void Engine::ActivateScene(const std::string& name) {
    // Find is dereferenced unchecked: callers must have confirmed that the name is registered.
    StagedScene staged(*this, name, *_loader.Find(name));
    while (staged.RunNextStep()) {
    }
    ActivateStaged(staged);
}

// Both pointer targets are dropped first because they may refer to objects of the scene about to
// be destroyed. The new scene must be in _active before Wake, so that objects waking up find it
// through activeScene.
void Engine::ActivateStaged(StagedScene& staged) {
    _pointerTarget.Reset();
    _interfacePointer.Reset();
    _active.reset();
    _active = staged.TakeScene();
    // Bind the services, then inject everything, then wake everything in execution order.
    staged.Wake(*_active);
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    // The topmost ancestor moves, so the whole hierarchy is kept, not obj alone.
    root->scene().MoveRootTo(*root, *_persistent);
}

void Engine::AdvanceTime() {
    float dt = _options.fixedFrameTime;
    if (_options.measureFrameTime) {
        std::uint64_t now = NowMicros();
        // The first measured frame has no earlier tick to subtract, so it takes the fixed time.
        dt = _lastTicks ? static_cast<float>(now - _lastTicks) / 1e6f : _options.fixedFrameTime;
        // With the default maximum, a stall of 0.5 s counts as 0.1 s, and both running clocks
        // advance by the capped amount.
        dt = std::min(dt, _time.maximumDeltaTime);
        _lastTicks = now;
    }
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    ++_time.frameCount;
}

namespace {
// Ties in execution order fall back to the id, which makes the order repeatable. std::merge needs
// both of its input lists sorted by this same rule.
bool RunsBefore(const Component* x, const Component* y) {
    int ox = x->ExecutionOrder(), oy = y->ExecutionOrder();
    return ox != oy ? ox < oy : x->Id() < y->Id();
}

// The persistent scene's list merged with the active one's, in execution order.
void MergeInOrder(const std::vector<Component*>& persistent, const std::vector<Component*>* active,
                  std::vector<Component*>& out) {
    out.clear();
    if (!active) {
        out = persistent;
        return;
    }
    out.reserve(persistent.size() + active->size());
    std::merge(persistent.begin(), persistent.end(), active->begin(), active->end(), std::back_inserter(out),
               RunsBefore);
}
}  // namespace

// Rebuilds the merged list only when a scene's live version differs from the stored key; otherwise
// the last frame's list is walked again. Callers still check each component's state, as it can
// change during the walk.
template <class Fn>
void Engine::ForEachRunning(FrameHook hook, Fn fn) {
    RunningList& cached = _running[Scene::RunningIndex(hook)];
    LiveKey key{_active ? _active->liveVersion() : 0, _persistent->liveVersion()};
    if (!cached.ready || !(cached.key == key)) {
        MergeInOrder(_persistent->liveRunning(hook), _active ? &_active->liveRunning(hook) : nullptr,
                     cached.components);
        cached.key = key;
        cached.ready = true;
    }
    // Walks a list of its own: components added meanwhile join next time, and a nested walk merges anew.
    std::vector<Component*> list;
    list.swap(cached.components);
    cached.ready = false;
    for (Component* c : list) fn(*c);
    // If a nested walk has filled the cache, its newer list stays. Otherwise this list goes back
    // under its old key, so a change made during the walk shows as a version mismatch next time.
    if (!cached.ready) {
        cached.components.swap(list);
        cached.ready = true;
    }
}

// Merges afresh on each call, with no cache.
template <class Fn>
void Engine::ForEachLive(Fn fn) {
    std::vector<Component*> list;
    MergeInOrder(_persistent->liveComponents(), _active ? &_active->liveComponents() : nullptr, list);
    for (Component* c : list) fn(*c);
}

void Engine::RunStarts() {
    const std::vector<Component*>* active = _active ? &_active->waitingForStart() : nullptr;
    if (_persistent->waitingForStart().empty() && (!active || active->empty())) return;
    // Read before any Start runs, because a Start may itself add components or activate objects.
    StartsKey key{{_active ? _active->liveVersion() : 0, _persistent->liveVersion()}, GameObject::ActivationVersion()};
    if (_nothingToStart && key == _nothingToStartAt) return;
    // A list of its own: components added meanwhile wait for the next frame.
    std::vector<Component*> waiting;
    MergeInOrder(_persistent->waitingForStart(), active, waiting);
    bool started = false;
    for (Component* c : waiting) {
        // Checked just before each call, since an earlier Start in this pass may have disabled
        // this component. One that is skipped keeps _started false and can start in a later frame.
        if (!c->_started && c->_awoken && c->isActiveAndEnabled()) {
            // Set before the call, so a nested pass would not start the same component twice.
            c->_started = true;
            started = true;
            c->Start();
        }
    }
    for (Scene* scene : LiveScenes()) scene->ForgetStarted();
    // No Start ran, so nothing changed since the key was read.
    _nothingToStart = !started;
    _nothingToStartAt = key;
}

void Engine::DispatchInput() {
    if (_beforeInput) _beforeInput();
    bool shown = _shown;
    // A false return asks to quit, but the current frame still runs to its end.
    if (!_backend->PollEvents(_pointer, shown)) _quit = true;
    _backend->PollKeys(_keyboard);
    // Must follow PollKeys, so that presses queued by that call count in this frame.
    _keyboard.BeginFrame();
    SetShown(shown);
    // Clears last frame's press and release flags before the new events set them. A press and
    // release arriving together are both dispatched, in order.
    _pointer.BeginFrame();
    for (const Pointer::Event& e : _pointer.TakeEvents()) {
        _pointer.Apply(e);
        if (e.kind == Pointer::EventKind::Press) DispatchPress(e.position);
        if (e.kind == Pointer::EventKind::Release) DispatchRelease(e.position);
    }
}

void Engine::DispatchPress(Vec2 screen) {
    // A press that hits nothing must not leave an older target to receive the next release.
    _pointerTarget.Reset();
    // The interface sits above the world and takes the press first.
    if (!_interfacePointer.Press(Scenes(), screen)) PressWorld(screen);
}

void Engine::PressWorld(Vec2 screen) {
    Camera* cam = mainCamera();
    if (!cam) return;
    Vec2 world = cam->ScreenToWorld(screen);
    // The active scene comes first in LiveScenes, so its colliders take a press ahead of
    // persistent ones. FindPhysics is used so that a press does not create a world for a scene
    // without one.
    for (Scene* scene : LiveScenes()) {
        PhysicsWorld* physics = FindPhysics(*scene);
        if (!physics) continue;
        Collider2D* hit = physics->OverlapPoint(world);
        if (!hit) continue;
        GameObject& obj = hit->gameObject();
        // Remembered before the callbacks run, for DispatchRelease to use later.
        _pointerTarget = &obj;
        for (auto* c : obj.GetComponents<Component>())
            if (c->isActiveAndEnabled()) c->OnPointerDown();
        return;
    }
}

void Engine::DispatchRelease(Vec2 screen) {
    _interfacePointer.Release(screen);
    // The release goes to the object that took the press, wherever the pointer is now.
    if (GameObject* obj = _pointerTarget.Get()) {
        // Cleared before the callbacks, so one press leads to at most one release.
        _pointerTarget.Reset();
        for (auto* c : obj->GetComponents<Component>())
            if (c->isActiveAndEnabled()) c->OnPointerUp();
    }
}

// Turns the scaled frame time into whole steps of fixedDeltaTime and carries the remainder over.
// With steps of 1/60 s, a frame of 1/30 s runs two; at a time scale of 0.5, a frame of 1/60 s adds
// half a step, so one runs every second frame.
void Engine::FixedSteps() {
    float fixedDt = _time.fixedDeltaTime;
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    float frameDt = _time.deltaTime;
    while (_fixedAccumulator + kStepTolerance >= fixedDt && fixedDt > 0) {
        // With the defaults, a frame of 0.1 s asks for six steps: five run and the sixth is
        // dropped.
        if (steps == _options.maxFixedStepsPerFrame) {
            // Too far behind: drop the backlog rather than spiral.
            _fixedAccumulator = 0;
            break;
        }
        _fixedAccumulator -= fixedDt;
        ++steps;
        // FixedUpdate code reads deltaTime as the step length; the frame's own value is restored
        // after the loop.
        _time.deltaTime = fixedDt;
        ForEachRunning(FrameHook::FixedUpdate, [](Component& c) {
            if (c._started && c.isActiveAndEnabled()) c.FixedUpdate();
        });
        // Physics steps after the FixedUpdate calls, so it sees what they changed in this same
        // step.
        for (Scene* scene : LiveScenes())
            if (PhysicsWorld* physics = FindPhysics(*scene)) physics->Step(fixedDt);
    }
    // The tolerance can let the last step take slightly more than was there.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    _time.deltaTime = frameDt;
}

void Engine::Draw() {
    // Headless runs skip building the draw data as well as presenting it.
    if (_backend->IsHeadless()) return;
    _backend->Present(Renderer::Build(mainCamera(), Scenes()));
}

void Engine::AdvanceAsyncLoads() {
    if (_asyncLoads.empty()) return;
    std::shared_ptr<AsyncOperation> op = _asyncLoads.front();
    try {
        if (!_staged) _staged = std::make_unique<StagedScene>(*this, op->sceneName, *_loader.Find(op->sceneName));
        if (!_staged->Built()) {
            _staged->RunNextStep();
            // Building fills only the first 0.9: three of four steps give 0.675. The last tenth
            // comes with activation.
            op->progress = 0.9f * _staged->Fraction();
            return;
        }
    } catch (...) {
        // The half-built scene goes; the active one stays, and the caller hears of the failure.
        _staged.reset();
        _asyncLoads.erase(_asyncLoads.begin());
        op->failed = op->isDone = true;
        throw;
    }
    // A finished scene waits here until activation is allowed, and the loads queued behind it wait
    // too.
    if (!op->allowSceneActivation) return;
    _asyncLoads.erase(_asyncLoads.begin());
    // Moved to a local first, so _staged is already free while the new scene's objects wake.
    std::unique_ptr<StagedScene> staged = std::move(_staged);
    ActivateStaged(*staged);
    op->progress = 1.0f;
    op->isDone = true;
}

void Engine::EndFrame() {
    // Delayed destroys are ticked in both scenes before either is flushed, so those that fall due
    // go in this frame.
    for (Scene* scene : LiveScenes()) scene->TickDelayedDestroys();
    for (Scene* scene : LiveScenes()) scene->FlushDestroyed();
    AdvanceAsyncLoads();
    if (!_pendingLoad.empty()) {
        std::string name;
        // Emptied before activation, so a LoadScene call made by a waking object is kept for the
        // next frame.
        name.swap(_pendingLoad);
        ActivateScene(name);
    }
    if (_endOfFrame) _endOfFrame();
}

void Engine::Step() {
    // Declared first and so destroyed last, which makes its time cover the whole frame.
    FrameWorkClock clock(_options.recordFrameWork ? &_frameWork : nullptr, &_drawnFrameWork, *_backend);
    AdvanceTime();
    RunStarts();
    DispatchInput();
    FixedSteps();
    ForEachRunning(FrameHook::Update, [](Component& c) {
        if (c._started && c.isActiveAndEnabled()) c.Update();
    });
    _routines.Tick();
    _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
    ForEachRunning(FrameHook::LateUpdate, [](Component& c) {
        if (c._started && c.isActiveAndEnabled()) c.LateUpdate();
    });
    // Takes unscaled time, so a time scale of zero does not stop the audio update.
    _audio->Update(_time.unscaledDeltaTime);
    Draw();
    EndFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Step();
}

void Engine::Run(int maxFrames) {
    using clock = std::chrono::steady_clock;
    for (int frame = 0; !_quit && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        auto start = clock::now();
        Step();
        // Without measured frame time the loop does not wait and runs as fast as it can.
        if (_options.measureFrameTime && _time.targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / _time.targetFrameRate);
            auto spent = clock::now() - start;
            // A quiet screen needs fewer frames than the rate asks for (a scene loading in steps does not
            // wait): the loop waits for the next one worth drawing, or for input.
            double quiet = _asyncLoads.empty() && _pendingLoad.empty() ? _backend->QuietWait() : 0;
            // At 60 frames a second the budget is about 16.7 ms. After 5 ms of work, a quiet wait
            // longer than 11.7 ms goes to the backend; otherwise the thread sleeps out the
            // remainder.
            if (quiet > budget.count() - std::chrono::duration<double>(spent).count())
                _backend->WaitForInput(quiet);
            else if (spent < budget)
                std::this_thread::sleep_for(budget - spent);
        }
    }
}

void Engine::SetShown(bool shown) {
    // Platforms may report the same state repeatedly; the hook hears only changes.
    if (shown == _shown) return;
    _shown = shown;
    if (_visibility) _visibility(shown);
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachLive([paused](Component& c) {
        // Unlike the frame hooks, this does not ask for isActiveAndEnabled or a finished Start.
        if (c._awoken && !c.IsDestroying()) c.OnApplicationPause(paused);
    });
}

}  // namespace engine
