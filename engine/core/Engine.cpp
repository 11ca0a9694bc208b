/*
 * Runs the game frame by frame over two scenes: the active one, replaced by each load, and a
 * persistent one that lives as long as the engine. Step moves the clock, runs pending Starts,
 * hands out input and catches up on fixed steps, then goes through Update, routines, tweens,
 * LateUpdate, audio and drawing. Component hooks reach both scenes through ForEachLive in one
 * shared execution order. Loads asked for during a frame wait for EndFrame, except LoadSceneNow,
 * which swaps the scene at once.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DiContainer.h"
#include "engine/core/Installer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Lets a backlog that rounding left just short of a step count as whole: 0.0199999 still makes a
// step of 0.02.
constexpr double kStepTolerance = 1e-6;

std::uint64_t NowMicros() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

Engine::Engine(EngineOptions options) : Engine(options, std::make_unique<HeadlessBackend>()) {}

Engine::Engine(EngineOptions options, std::unique_ptr<RenderBackend> backend)
    : _options(options),
      _random(options.seed),
      _routines(_time),
      _tweens(std::make_unique<TweenManager>(_random)),
      _audio(std::make_unique<AudioSystem>()),
      _backend(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()) {
    // Gives code that reads the clock before the first Step a usable frame length instead of
    // whatever Time starts with.
    _time.deltaTime = _time.unscaledDeltaTime = options.fixedFrameTime;
    _time.fixedDeltaTime = options.fixedFrameTime;
    _persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
}

Engine::~Engine() {
    // Scenes go before the members they use, since components being torn down may still reach
    // routines, tweens or audio through the host.
    _active.reset();
    _persistent.reset();
}

void Engine::SetAudio(std::unique_ptr<AudioSystem> audio) { _audio = std::move(audio); }

void Engine::Message(const std::string& text) const {
    if (_messages)
        _messages(text);
    else
        std::cerr << "cogwork: " << text << '\n';
}

std::vector<Scene*> Engine::Scenes() const {
    std::vector<Scene*> scenes;
    if (_active) scenes.push_back(_active.get());
    // The active scene comes first when there is one, so a press is tried on its colliders before
    // the persistent ones.
    scenes.push_back(_persistent.get());
    return scenes;
}

Camera* Engine::mainCamera() const { return FindObjectOfType<Camera>(); }

bool Engine::LoadScene(const std::string& name) {
    if (!_loader.IsRegistered(name)) {
        Message("cannot load the scene \"" + name + "\": no scene of that name is registered");
        return false;
    }
    // Only the name is kept until EndFrame, so a second request in the same frame replaces the
    // first.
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
        op->failed = true;
        op->isDone = true;
        return op;
    }
    _asyncLoads.push_back(op);
    return op;
}

void Engine::ActivateScene(const std::string& name) {
    // The name must be registered, as the builder is used below without a test; the load functions
    // check this before they accept a name.
    const SceneLoader::Builder* builder = _loader.Find(name);
    _pointerTarget.Reset();
    _pressedButton.Reset();
    // The old scene is destroyed before the new one is built, so the two never exist side by side
    // and nothing can be handed over directly.
    _active.reset();
    _active = std::make_unique<Scene>(*this, name);
    Scene& scene = *_active;
    // Bind the services, then inject everything, then wake everything in execution order.
    Scene::ConstructionScope scope(scene, /*inject=*/true);
    (*builder)(scene);
    for (Installer* installer : scene.FindObjectsOfType<Installer>(true)) installer->InstallBindings(scene.container());
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent()) root = root->parent();
    root->scene().MoveRootTo(*root, *_persistent);
}

void Engine::AdvanceTime() {
    float dt = _options.fixedFrameTime;
    if (_options.measureFrameTime) {
        std::uint64_t now = NowMicros();
        // The first measured frame has no earlier tick to compare with and takes the fixed length.
        // After that microseconds become seconds: 16667 gives about 0.0167. The cap below keeps a
        // long stall from arriving as one huge step.
        dt = _lastTicks ? static_cast<float>(now - _lastTicks) / 1e6f : _options.fixedFrameTime;
        dt = std::min(dt, _time.maximumDeltaTime);
        _lastTicks = now;
    }
    _time.unscaledDeltaTime = dt;
    // Scaling follows the cap, so a timeScale of 0 freezes scaled time while unscaled time runs
    // on.
    _time.deltaTime = dt * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += dt;
    ++_time.frameCount;
}

template <class Fn>
void Engine::ForEachLive(Fn fn) {
    _frameList.clear();
    const auto& a = _active ? _active->liveComponents() : std::vector<Component*>{};
    const auto& p = _persistent->liveComponents();
    _frameList.reserve(a.size() + p.size());
    // A merge needs both inputs already sorted by this same rule: execution order first, then Id,
    // so that ties run in creation order.
    std::merge(p.begin(), p.end(), a.begin(), a.end(), std::back_inserter(_frameList),
               [](const Component* x, const Component* y) {
                   int ox = x->ExecutionOrder(), oy = y->ExecutionOrder();
                   return ox != oy ? ox < oy : x->Id() < y->Id();
               });
    // Index loop over a private copy: components added meanwhile join next frame.
    std::vector<Component*> list;
    // Taking the buffer out leaves a nested call its own list to fill; swapping it back afterwards
    // keeps the capacity for the next pass. The pointers are raw, so a component must not be freed
    // while the loop runs.
    list.swap(_frameList);
    for (Component* c : list) fn(*c);
    list.clear();
    _frameList.swap(list);
}

void Engine::RunStarts() {
    ForEachLive([](Component& c) {
        if (!c._started && c._awoken && c.isActiveAndEnabled()) {
            // Set before the call, so a pass begun from inside Start cannot start the component
            // twice. A disabled or hidden component stays unstarted and is tried again next frame.
            c._started = true;
            c.Start();
        }
    });
}

namespace {
// Depth-first, so later entries draw on top of earlier ones.
void CollectGraphics(GameObject& obj, std::vector<Graphic*>& out) {
    if (!obj.activeSelf()) return;
    for (auto* g : obj.GetComponents<Graphic>()) out.push_back(g);
    for (auto* child : obj.transform().children()) CollectGraphics(child->gameObject(), out);
}
}  // namespace

// Returns true when any raycast target covers the point, even with button left null: a plain panel
// still blocks the world behind it.
bool Engine::InterfaceHit(Vec2 screen, Button*& button) const {
    button = nullptr;
    std::vector<Canvas*> canvases;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->mode == Canvas::Mode::Screen && c->isActiveAndEnabled()) canvases.push_back(c);
    // Sorted as they are drawn (equal orders keep scene order), then tested from the top one down.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (auto canvasIt = canvases.rbegin(); canvasIt != canvases.rend(); ++canvasIt) {
        Canvas* canvas = *canvasIt;
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->gameObject(), graphics);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            auto* rt = g->gameObject().GetComponent<RectTransform>();
            if (!rt || !rt->CanvasRect().Contains(screen)) continue;
            // The button may sit on an ancestor, so pressing a label inside a button presses the
            // button.
            button = g->gameObject().GetComponentInParent<Button>();
            return true;
        }
    }
    return false;
}

void Engine::DispatchInput() {
    if (_beforeInput) _beforeInput();
    bool shown = _shown;
    // Quitting takes effect between frames: the current Step still runs to its end.
    if (!_backend->PollEvents(_pointer, shown)) _quit = true;
    if (shown != _shown) {
        _shown = shown;
        if (_visibility) _visibility(shown);
    }
    _pointer.BeginFrame();
    // Events are applied one at a time, so a press and a release within one frame are both
    // delivered, each at its own position.
    for (const Pointer::Event& e : _pointer.TakeEvents()) {
        _pointer.Apply(e);
        if (e.kind == Pointer::EventKind::Press) DispatchPress(e.position);
        if (e.kind == Pointer::EventKind::Release) DispatchRelease(e.position);
    }
}

void Engine::DispatchPress(Vec2 screen) {
    // Forgetting the last press first means that a press which hits nothing leaves no one to
    // receive the release.
    _pointerTarget.Reset();
    _pressedButton.Reset();
    Button* button = nullptr;
    if (InterfaceHit(screen, button)) {
        // The interface sits above the world and takes the press.
        if (button) {
            button->PointerDown();
            _pressedButton = button;
        }
        return;
    }
    Camera* cam = mainCamera();
    if (!cam) return;
    Vec2 world = cam->ScreenToWorld(screen);
    for (Scene* scene : Scenes()) {
        if (!scene->HasPhysics()) continue;
        Collider2D* hit = scene->physics().OverlapPoint(world);
        if (!hit) continue;
        GameObject& obj = hit->gameObject();
        _pointerTarget = &obj;
        for (auto* c : obj.GetComponents<Component>())
            if (c->isActiveAndEnabled()) c->OnPointerDown();
        return;
    }
}

void Engine::DispatchRelease(Vec2 screen) {
    if (Button* b = _pressedButton.Get()) {
        auto* rt = b->gameObject().GetComponent<RectTransform>();
        // The button hears of the release even when the pointer has left it; the flag tells it
        // whether the release was still inside.
        b->PointerUp(rt && rt->CanvasRect().Contains(screen));
    }
    _pressedButton.Reset();
    // The release goes to the object that took the press, wherever the pointer is now.
    if (GameObject* obj = _pointerTarget.Get()) {
        _pointerTarget.Reset();
        for (auto* c : obj->GetComponents<Component>())
            if (c->isActiveAndEnabled()) c->OnPointerUp();
    }
}

void Engine::FixedSteps() {
    float fixedDt = _time.fixedDeltaTime;
    // Scaled time is saved up and spent in whole steps. With a step of 0.02, a frame of 0.05 runs
    // two and keeps 0.01; the next such frame has 0.06 and runs three.
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    float frameDt = _time.deltaTime;
    while (_fixedAccumulator + kStepTolerance >= fixedDt && fixedDt > 0) {
        if (steps == _options.maxFixedStepsPerFrame) {
            // Too far behind: drop the backlog rather than spiral.
            _fixedAccumulator = 0;
            break;
        }
        _fixedAccumulator -= fixedDt;
        ++steps;
        // FixedUpdate reads the step length as deltaTime; the frame's own value is put back after
        // the loop for Update and the tweens.
        _time.deltaTime = fixedDt;
        ForEachLive([](Component& c) {
            if (c._started && c.isActiveAndEnabled()) c.FixedUpdate();
        });
        // Physics moves after the FixedUpdate hooks, so what they set counts in this same step.
        for (Scene* scene : Scenes())
            if (scene->HasPhysics()) scene->physics().Step(fixedDt);
    }
    // The tolerance can let a step take slightly more than was saved.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
    _time.deltaTime = frameDt;
}

void Engine::Draw() {
    if (_backend->IsHeadless()) return;
    _backend->Present(Renderer::Build(*this, Scenes()));
}

void Engine::AdvanceAsyncLoads() {
    if (_asyncLoads.empty()) return;
    auto op = _asyncLoads.front();
    // Loads advance one at a time. From 0, progress reads 0.3, 0.6 and 0.9 on three calls; the
    // fourth activates the scene, or waits at 0.9 until activation is allowed.
    if (op->progress < 0.9f) {
        op->progress = std::min(0.9f, op->progress + 0.3f);
        return;
    }
    if (!op->allowSceneActivation) return;
    // Removed before activation, because the new scene's code may queue further loads; the local
    // pointer keeps the operation alive.
    _asyncLoads.erase(_asyncLoads.begin());
    ActivateScene(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
}

void Engine::EndFrame() {
    for (Scene* scene : Scenes()) scene->TickDelayedDestroys();
    for (Scene* scene : Scenes()) scene->FlushDestroyed();
    // Scenes are replaced only here at the end, when none of Step's component passes is still
    // walking the old one.
    AdvanceAsyncLoads();
    if (!_pendingLoad.empty()) {
        std::string name;
        // Emptied before activation, so a load requested while the new scene wakes is kept for the
        // next frame.
        name.swap(_pendingLoad);
        ActivateScene(name);
    }
}

void Engine::Step() {
    AdvanceTime();
    RunStarts();
    DispatchInput();
    FixedSteps();
    ForEachLive([](Component& c) {
        if (c._started && c.isActiveAndEnabled()) c.Update();
    });
    _routines.Tick();
    _tweens->Update(_time.deltaTime, _time.unscaledDeltaTime);
    ForEachLive([](Component& c) {
        if (c._started && c.isActiveAndEnabled()) c.LateUpdate();
    });
    _audio->Update(_time.unscaledDeltaTime);
    Draw();
    EndFrame();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Step();
}

void Engine::Run(int maxFrames) {
    using clock = std::chrono::steady_clock;
    // A maxFrames of 0 or less means running until quit.
    for (int frame = 0; !_quit && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        auto start = clock::now();
        Step();
        if (_options.measureFrameTime && _time.targetFrameRate > 0) {
            // At a target of 60 the budget is about 16.7 ms, so a frame that took 5 ms sleeps for
            // some 11.7.
            auto budget = std::chrono::duration<double>(1.0 / _time.targetFrameRate);
            auto spent = clock::now() - start;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachLive([paused](Component& c) {
        // Disabled and hidden components are told too, unlike in the frame hooks.
        if (c._awoken && !c.IsDestroying()) c.OnApplicationPause(paused);
    });
}

}  // namespace engine
