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
#include "game/combat/UnitAnimations.h"
#include "game/level/GameManager.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "tests/support/LaneFighter.h"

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
            const game::UnitSO& so = i % 2 == 1 ? static_cast<const game::UnitSO&>(*_enemy) : *_employee;
            game::UnitBase& unit =
                testing_support::MakeLaneFighter(*_e.activeScene(), so, {random.Range(-2.5f, 2.5f), 1, 0}, _controller);
            unit.OnTriggerEnter2D(*_ground->GetComponent<engine::Collider2D>());
        }
        _e.RunFrames(20);  // landed
        _gameManager->StartWave();
        _e.RunFrames(5);
    }
    void Frame() { _e.Step(); }

private:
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
