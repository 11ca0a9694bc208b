// One frame of the lane with many fighters on it: target search and separation look outward from each
// unit along the sorted lane, so the cost should grow little faster than their number.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/DiContainer.h"
#include "engine/core/Installer.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/BasicHealthController.h"
#include "game/combat/HealthEnemy.h"
#include "game/combat/UnitAnimations.h"
#include "game/combat/UnitMelee.h"
#include "game/level/GameManager.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/PlayerUnitSO.h"

namespace {

class BenchInstaller : public engine::Installer {
public:
    game::GameManager* gameManager = nullptr;
    void InstallBindings(engine::DiContainer& c) override { c.BindInstance(*gameManager); }
};

// Units that never die and never leave the lane, so every frame measured holds the same crowd.
template <class SO>
std::unique_ptr<SO> Sturdy() {
    auto so = std::make_unique<SO>();
    so->Power = 1;
    so->DamageResist = 1e9f;
    so->Speed = 0.3f;
    so->AttackRange = 0.3f;
    return so;
}

class Lane {
public:
    explicit Lane(int units) {
        _e.sceneLoader().Register("Lane", [this](engine::Scene& s) {
            auto& installer = s.CreateObject("Installer").AddComponent<BenchInstaller>();
            installer.gameManager = _gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
            _ground = &s.CreateObject("Ground");
            _ground->SetTag("Ground");
            _ground->AddComponent<engine::BoxCollider2D>();
        });
        _e.LoadSceneNow("Lane");
        _controller = game::UnitAnimations::Make({}, {}, 0);
        engine::Random& random = _e.random();
        for (int i = 0; i < units; ++i) {
            bool enemy = i % 2 == 1;
            game::UnitBase& unit = MakeUnit(enemy, {random.Range(-2.5f, 2.5f), 1, 0});
            unit.OnTriggerEnter2D(*_ground->GetComponent<engine::Collider2D>());
        }
        _e.RunFrames(20);  // landed
        _gameManager->StartWave();
        _e.RunFrames(5);
    }
    void Frame() { _e.Step(); }

private:
    game::UnitBase& MakeUnit(bool enemy, engine::Vec3 at) {
        engine::Scene& s = *_e.activeScene();
        auto scope = std::make_unique<engine::Scene::ConstructionScope>(s, true);  // injected when it closes
        engine::GameObject& root = s.CreateObject(enemy ? "Enemy" : "Employee");
        root.transform().SetPosition(at);
        auto& unit = root.AddComponent<game::UnitMelee>();
        unit.ItemSO = enemy ? static_cast<const game::UnitSO*>(_enemy.get()) : _employee.get();
        unit._LeftBoundX = -1e6f;
        unit._RightBoundX = 1e6f;
        if (enemy)
            root.AddComponent<game::HealthEnemy>();
        else
            root.AddComponent<game::BasicHealthController>();
        engine::GameObject& vis = s.CreateObject("Vis", &root);
        unit._Vis = &vis.transform();
        engine::GameObject& figure = s.CreateObject("Figure", &vis);
        figure.AddComponent<engine::SpriteRenderer>();
        figure.AddComponent<engine::Animator>().SetController(_controller);
        figure.AddComponent<game::AnimEvents>();
        scope.reset();
        unit.Init();
        return unit;
    }

    engine::Engine _e;
    game::GameManager* _gameManager = nullptr;
    engine::GameObject* _ground = nullptr;
    engine::AnimatorControllerPtr _controller;
    std::unique_ptr<game::PlayerUnitSO> _employee = Sturdy<game::PlayerUnitSO>();
    std::unique_ptr<game::EnemyUnitSO> _enemy = Sturdy<game::EnemyUnitSO>();
};

void BM_LaneFrame(benchmark::State& state) {
    Lane lane(static_cast<int>(state.range(0)));
    for (auto _ : state) lane.Frame();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LaneFrame)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
