// The sorted roster must answer exactly as the plain scan over every unit that it replaced. The same seeded
// battle is played once with each, and every question a unit asked (its target choice, the units too close)
// is logged with the frame and the positions; the two logs must be equal line for line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/DiContainer.h"
#include "engine/core/Installer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "game/combat/LaneSearch.h"
#include "game/combat/UnitAnimations.h"
#include "game/combat/UnitBase.h"
#include "game/level/GameManager.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "support/LaneFighter.h"
#include "support/TempDir.h"

namespace {

using engine::Vec3;
using game::UnitBase;

bool OnLane(const UnitBase& u) { return u.IsActivated() && !u.IsDead(); }

// The scan the lane used before: every unit looks at every unit, in the order they were enabled.
class ScanSearch : public game::LaneSearch {
public:
    UnitBase* NearestOpponent(const UnitBase& unit) override {
        Vec3 own = unit.transform().position();
        bool enemy = unit.IsEnemy();
        UnitBase* best = nullptr;
        float bestSq = 0;
        for (UnitBase* other : UnitBase::AllUnits()) {
            if (other == &unit || !OnLane(*other) || other->IsEnemy() == enemy) continue;
            Vec3 at = other->transform().position();
            bool ahead = enemy ? at.x < own.x : at.x > own.x;
            if (!ahead && (enemy || !other->IsBoss())) continue;
            float sq = (at - own).SqrMagnitude();
            if (!best || sq < bestSq) {
                best = other;
                bestSq = sq;
            }
        }
        return best;
    }
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<game::Neighbour>& out) override {
        out.clear();
        Vec3 own = unit.transform().position();
        for (UnitBase* other : UnitBase::AllUnits()) {
            if (other == &unit || !OnLane(*other)) continue;
            Vec3 at = other->transform().position();
            if ((own - at).SqrMagnitude() < sqDistance) out.push_back({other, at});
        }
    }
};

// A question and its answer as numbers: the frame, the kind of question, the asking unit's place, then the
// place of each unit in the answer. Positions are compared exactly.
using Log = std::vector<double>;

void Place(Log& log, const UnitBase& unit) {
    Vec3 p = unit.transform().position();
    log.push_back(p.x);
    log.push_back(p.y);
}

// Passes every question on and writes down the question and the answer.
class RecordingSearch : public game::LaneSearch {
public:
    RecordingSearch(game::LaneSearch& inner, Log& log) : _inner(inner), _log(log) {}

    UnitBase* NearestOpponent(const UnitBase& unit) override {
        UnitBase* target = _inner.NearestOpponent(unit);
        Ask(unit, kTarget, target ? 1 : 0);
        if (target) {
            ++targetsFound;
            Place(_log, *target);
        }
        return target;
    }
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<game::Neighbour>& out) override {
        _inner.UnitsCloserThan(unit, sqDistance, out);
        Ask(unit, kTooClose, out.size());
        mostTooClose = std::max(mostTooClose, out.size());
        // The unit's place and the place the answer gives for it: the asker pushes away from the latter.
        for (const game::Neighbour& other : out) {
            Place(_log, *other.unit);
            _log.push_back(other.at.x);
            _log.push_back(other.at.y);
            _log.push_back(other.at.z);
        }
        if (!out.empty()) ++crowdsFound;
    }
    void UnitChanged(const UnitBase& unit) override { _inner.UnitChanged(unit); }
    void Changed() override { _inner.Changed(); }

    int targetsFound = 0;
    int crowdsFound = 0;
    std::size_t mostTooClose = 0;

private:
    static constexpr double kTarget = -1, kTooClose = -2;
    void Ask(const UnitBase& unit, double kind, std::size_t answers) {
        _log.push_back(static_cast<double>(unit.time().frameCount));
        _log.push_back(kind);
        Place(_log, unit);
        _log.push_back(static_cast<double>(answers));
    }
    game::LaneSearch& _inner;
    Log& _log;
};

struct Played {
    Log log;
    int targetsFound = 0;
    int crowdsFound = 0;
    std::size_t mostTooClose = 0;
    int died = 0;
    int bossTargeted = 0;  // times an employee chose the boss behind it
};

void ExpectSameLogs(const Played& byScan, const Played& bySort) {
    ASSERT_EQ(byScan.log.size(), bySort.log.size());
    for (std::size_t i = 0; i < byScan.log.size(); ++i)
        ASSERT_EQ(byScan.log[i], bySort.log[i]) << "first difference at entry " << i << " of the log";
}

// Plays a seeded battle with the given search, recording its answers.
Played PlayBattle(std::uint64_t seed, game::LaneSearch& search) {
    testing_support::TempDir dir{"cogwork-lane"};
    game::CommandLineOptions options;
    options.headless = true;
    options.autoplay = true;
    options.maxWaves = 5;  // the fifth wave brings a boss, whom employees turn back for
    options.seed = seed;
    options.dataDir = (dir / "data").string();
    Played played;
    RecordingSearch recording(search, played.log);
    UnitBase::SetLaneSearch(&recording);
    std::ostringstream out, err;
    int status = game::Application(options, out, err).Run();
    UnitBase::SetLaneSearch(nullptr);
    EXPECT_EQ(status, 0) << err.str();
    played.targetsFound = recording.targetsFound;
    played.crowdsFound = recording.crowdsFound;
    return played;
}

TEST(LaneRoster, EveryAnswerOfASeededBattleIsTheScans) {
    // Any seed does; the autoplay reports of seeds 1 to 10 are compared outside the tests as well.
    constexpr std::uint64_t kSeed = 1;
    ScanSearch scan;
    Played byScan = PlayBattle(kSeed, scan);
    Played bySort = PlayBattle(kSeed, UnitBase::DefaultLaneSearch());

    ASSERT_GT(byScan.targetsFound, 1000) << "the battle never reached the lane";
    ASSERT_GT(byScan.crowdsFound, 100) << "no unit ever stood too close to another";
    ExpectSameLogs(byScan, bySort);
}

// A crowd far denser than a battle's: hundreds of units, many within reach of one another, a boss behind the
// employees, units dying as they fight and a second crowd landing while the first one fights.
class CrowdInstaller : public engine::Installer {
public:
    game::GameManager* gameManager = nullptr;
    void InstallBindings(engine::DiContainer& c) override { c.BindInstance(*gameManager); }
};

class Crowd {
public:
    static constexpr int kFirst = 300, kSecond = 100;
    static constexpr int kSecondAtFrame = 60, kFrames = 240;

    Played Play(game::LaneSearch& search) {
        Played played;
        RecordingSearch recording(search, played.log);
        UnitBase::SetLaneSearch(&recording);
        _e.sceneLoader().Register("Crowd", [this](engine::Scene& s) {
            auto& installer = s.CreateObject("Installer").AddComponent<CrowdInstaller>();
            installer.gameManager = _gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
            _ground = &s.CreateObject("Ground");
            _ground->SetTag(UnitBase::kGroundTag);
            _ground->AddComponent<engine::BoxCollider2D>();
        });
        _e.LoadSceneNow("Crowd");
        game::UnitAnimationTiming timing;
        timing.attackBlowAt = 0;
        _controller = game::UnitAnimations::Make({}, timing, 0);
        _boss->IsBoss = true;
        MakeUnit(*_boss, {-2.5f, 0.5f, 0});
        Scatter(kFirst, 1.0f);
        _gameManager->StartWave();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kSecondAtFrame) Scatter(kSecond, 0.5f);
            _e.Step();
            for (UnitBase* unit : UnitBase::AllUnits())
                if (!unit->IsEnemy() && unit->Target() && unit->Target()->IsBoss() &&
                    unit->Target()->transform().position().x < unit->transform().position().x)
                    ++played.bossTargeted;
        }
        UnitBase::SetLaneSearch(nullptr);
        played.targetsFound = recording.targetsFound;
        played.crowdsFound = recording.crowdsFound;
        played.mostTooClose = recording.mostTooClose;
        played.died = _died;
        return played;
    }

private:
    static std::unique_ptr<game::PlayerUnitSO> Employee() {
        auto so = std::make_unique<game::PlayerUnitSO>();
        so->Power = 30;
        so->Speed = 0.5f;
        so->AttackRange = 0.2f;
        return so;
    }
    static std::unique_ptr<game::EnemyUnitSO> Enemy() {
        auto so = std::make_unique<game::EnemyUnitSO>();
        so->Power = 30;
        so->Speed = 0.5f;
        so->AttackRange = 0.2f;
        return so;
    }

    // Units at random places in a band `width` wide around the middle, alternately employee and enemy.
    void Scatter(int count, float width) {
        engine::Random& random = _e.random();
        for (int i = 0; i < count; ++i) {
            const game::UnitSO& so = i % 2 == 0 ? static_cast<const game::UnitSO&>(*_employee) : *_enemy;
            MakeUnit(so, {random.Range(-width, width), 1, 0});
        }
    }

    void MakeUnit(const game::UnitSO& so, engine::Vec3 at) {
        UnitBase& unit = testing_support::MakeLaneFighter(*_e.activeScene(), so, at, _controller);
        _deaths.push_back(unit.OnDieEvent.Subscribe([this](UnitBase&) { ++_died; }));
        unit.OnTriggerEnter2D(*_ground->GetComponent<engine::Collider2D>());
    }

    engine::Engine _e;
    game::GameManager* _gameManager = nullptr;
    engine::GameObject* _ground = nullptr;
    engine::AnimatorControllerPtr _controller;
    std::unique_ptr<game::PlayerUnitSO> _employee = Employee();
    std::unique_ptr<game::EnemyUnitSO> _enemy = Enemy(), _boss = Enemy();
    std::vector<engine::Event<UnitBase&>::Subscription> _deaths;
    int _died = 0;
};

TEST(LaneRoster, EveryAnswerInADenseCrowdIsTheScans) {
    ScanSearch scan;
    Played byScan = Crowd().Play(scan);
    Played bySort = Crowd().Play(UnitBase::DefaultLaneSearch());

    ASSERT_GT(byScan.mostTooClose, 20u) << "the crowd was never dense";
    ASSERT_GT(byScan.died, 20) << "too few units died to change the lane while it was searched";
    ASSERT_GT(byScan.bossTargeted, 0) << "no employee ever turned back for the boss";
    ExpectSameLogs(byScan, bySort);
}

}  // namespace
