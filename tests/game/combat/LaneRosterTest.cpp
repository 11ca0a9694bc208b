// The sorted roster must answer exactly as the plain scan over every unit that it replaced. The same seeded
// battle is played once with each, and every question a unit asked (its target choice, the units too close)
// is logged with the frame and the positions; the two logs must be equal line for line.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/Application.h"
#include "game/app/CommandLine.h"
#include "game/combat/LaneSearch.h"
#include "game/combat/UnitBase.h"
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
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<UnitBase*>& out) override {
        out.clear();
        Vec3 own = unit.transform().position();
        for (UnitBase* other : UnitBase::AllUnits()) {
            if (other == &unit || !OnLane(*other)) continue;
            if ((own - other->transform().position()).SqrMagnitude() < sqDistance) out.push_back(other);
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
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<UnitBase*>& out) override {
        _inner.UnitsCloserThan(unit, sqDistance, out);
        Ask(unit, kTooClose, out.size());
        for (UnitBase* other : out) Place(_log, *other);
        if (!out.empty()) ++crowdsFound;
    }
    void UnitChanged(const UnitBase& unit) override { _inner.UnitChanged(unit); }
    void Changed() override { _inner.Changed(); }

    int targetsFound = 0;
    int crowdsFound = 0;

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
};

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
    ASSERT_EQ(byScan.log.size(), bySort.log.size());
    for (std::size_t i = 0; i < byScan.log.size(); ++i)
        ASSERT_EQ(byScan.log[i], bySort.log[i]) << "first difference at entry " << i << " of the log";
}

}  // namespace
