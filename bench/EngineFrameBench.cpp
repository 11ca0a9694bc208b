// One engine frame of a busy battle, without the game's own rules: many objects whose components mostly
// run no frame hook, fighters on dynamic trigger bodies walking the lane and dying and being replaced, a
// turning rotor with trigger teeth, and still gear colliders. It measures the frame loop's walks, the
// physics sync and the trigger pass, which the autoplay's speed rests on. As in a battle, most fighters can
// walk the lane having landed, their bodies out of the simulation, while a few are still in flight.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Stands for pictures, labels and layout: components with no frame hook at all.
struct Still : engine::Component {};

class Walker : public engine::Component {
public:
    float speed = 1;
    int hits = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++hits; }

protected:
    void Update() override {
        auto& t = transform();
        engine::Vec3 p = t.position();
        p.x += speed * time().deltaTime;
        if (p.x > 3 || p.x < -3) speed = -speed;
        t.SetPosition(p);
    }
};

class Rotor : public engine::Component {
protected:
    void Update() override { transform().SetLocalRotationZ(transform().localRotationZ() + 360 * time().deltaTime); }
};

class Battle {
public:
    // Every `landedEvery`-th fighter walks with its body out of the simulation (0: none does).
    explicit Battle(int fighters, int landedEvery = 0) : _fighters(fighters), _landedEvery(landedEvery) {
        _e.sceneLoader().Register("Battle", [this](engine::Scene& s) { Build(s); });
        _e.LoadSceneNow("Battle");
        _e.activeScene()->physics().SetGravity({0, 0});
        _e.RunFrames(10);
    }

    void Frame() {
        // A fighter dies and another takes its place every few frames, as in a busy wave.
        if (++_frame % 4 == 0) Replace(_frame / 4 % _walkers.size());
        _e.Step();
    }

private:
    void Build(engine::Scene& s) {
        for (int i = 0; i < 300; ++i) {
            engine::GameObject& decor = s.CreateObject("Decor " + std::to_string(i));
            decor.AddComponent<Still>();
            decor.CreateChild("Label").AddComponent<Still>();
        }
        s.CreateObject("Ground").AddComponent<engine::BoxCollider2D>().size = {12, 0.5f};
        engine::GameObject& gear = s.CreateObject("Main gear");
        gear.transform().SetPosition({0, 3, 0});
        engine::GameObject& rotor = gear.CreateChild("Rotor");
        rotor.AddComponent<Rotor>();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& tooth = rotor.CreateChild("Tooth");
            float a = 6.2831853f * static_cast<float>(i) / 8;
            tooth.transform().SetLocalPosition({0.66f * std::cos(a), 0.66f * std::sin(a), 0});
            auto& c = tooth.AddComponent<engine::CircleCollider2D>();
            c.radius = 0.08f;
            c.isTrigger = true;
        }
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& place = s.CreateObject("Place");
            place.transform().SetPosition({-2.5f + static_cast<float>(i), 3.8f, 0});
            place.AddComponent<engine::CircleCollider2D>().radius = 0.4f;
        }
        for (int i = 0; i < _fighters; ++i) _walkers.push_back(MakeWalker(s, i));
    }

    engine::GameObject* MakeWalker(engine::Scene& s, int i) {
        engine::GameObject& root = s.CreateObject("Fighter");
        root.transform().SetPosition({-2.5f + 5.0f * static_cast<float>(i % 50) / 50, 0.5f, 0});
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetFreezeRotation(true);
        if (_landedEvery > 0 && i % _landedEvery != 0) body.SetSimulated(false);
        auto& c = root.AddComponent<engine::CircleCollider2D>();
        c.radius = 0.2f;
        c.isTrigger = true;
        root.AddComponent<Walker>().speed = i % 2 ? 1.0f : -1.0f;
        root.CreateChild("Figure").AddComponent<Still>();
        return &root;
    }

    void Replace(std::size_t i) {
        engine::Scene& s = *_e.activeScene();
        s.Destroy(*_walkers[i]);
        _walkers[i] = MakeWalker(s, static_cast<int>(i));
    }

    engine::Engine _e;
    int _fighters;
    int _landedEvery;
    long _frame = 0;
    std::vector<engine::GameObject*> _walkers;
};

void BM_EngineFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// A late wave's lane: one fighter in five in flight, the others landed.
void BM_EngineFrameMostlyLanded(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), 5);
    for (auto _ : state) battle.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrameMostlyLanded)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
