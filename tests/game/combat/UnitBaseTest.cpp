// Units on the lane: landing, choosing a target, engaging, the attack timer, the two lane ends, power and
// stars, and what the end of a wave does to them.
#include <cmath>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "game/economy/EncryptedPrefs.h"
#include "support/TempDir.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using engine::Vec3;
using game::EnemyUnitSO;
using game::PlayerUnitSO;
using game::UnitBase;

// A unit that died in a frame is deleted when the frame ends, so look through a weak reference.
bool DeadOrGone(const engine::Ref<UnitBase>& unit) { return !unit || unit->IsDead(); }

// Puts real units on a lane, advances the engine frame by frame at 60 frames a second, and reads
// back their health, target, position or animation. Definitions are made on the spot by Define.
// Units then arrive through Spawn, which leaves them in the air, or Land, which is used where a
// test needs them on the ground. Fighting and marching are looked at after StartWave and at least
// one step. Loops that reuse the lane complete the wave and run 200 frames, so the units of one
// case are gone before the next. Where a unit may be deleted during the test, a Ref is held
// instead of a bare pointer.
class UnitBaseTest : public CombatFixture {};

// The unit starts at height 2 and must still be falling after ten frames. Its shadow is the
// visible sign of activation: off in the air, on once landed.
TEST_F(UnitBaseTest, LandingOnTheGroundActivatesTheUnitWithinTheBandAboveIt) {
    UnitBase* unit = Spawn(Define<PlayerUnitSO>(), {0, 2, 0});
    engine::GameObject& shadow = unit->_Shadow->gameObject();
    EXPECT_FALSE(shadow.activeSelf());
    e.RunFrames(10);
    EXPECT_FALSE(unit->IsActivated()) << "still falling";
    // The limit of 80 steps makes a unit that does not land fail at the assertion below instead of
    // looping without end.
    for (int i = 0; i < 80 && !unit->IsActivated(); ++i) e.Step();
    ASSERT_TRUE(unit->IsActivated());
    EXPECT_TRUE(shadow.activeSelf());
    float y = unit->transform().position().y;
    EXPECT_GE(y, kGroundY);
    EXPECT_LE(y, kGroundY + 1);
    EXPECT_FLOAT_EQ(unit->transform().localEulerAngles().y, 1);
}

// The boss flag and the distance both decide. A boss 0.9 behind beats an enemy 1.0 ahead, but a
// boss 1.5 behind does not. An ordinary enemy loses even at 0.5, where it is the nearer one.
TEST_F(UnitBaseTest, EmployeeTurnsBackOnlyForABoss) {
    struct Case {
        bool behindIsBoss;
        float behindX, aheadX;
        bool expectBehind;
    };
    const Case cases[] = {
        {true, -0.9f, 1.0f, true},    // the boss behind is nearer
        {true, -1.5f, 1.0f, false},   // the enemy ahead is nearer
        {false, -0.5f, 1.0f, false},  // an ordinary enemy behind is never a target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behindX);
        // The second argument is the walking speed. Zero keeps the enemy where it landed, so the
        // distances in the table still hold when targets are chosen.
        auto& boss = Define<EnemyUnitSO>(20, 0);
        boss.IsBoss = c.behindIsBoss;
        UnitBase* employee = Land(Define<PlayerUnitSO>(20, 0, 1, 0.1f), {0, 1, 0});
        UnitBase* behind = Land(boss, {c.behindX, 1, 0});
        UnitBase* ahead = Land(Define<EnemyUnitSO>(20, 0, 1, 0.1f), {c.aheadX, 1, 0});
        gameManager->StartWave();
        e.Step();
        EXPECT_EQ(employee->Target(), c.expectBehind ? behind : ahead);
        // The unit behind stands left of the employee, so the employee is to its right, on the
        // side it does not look at.
        EXPECT_EQ(behind->Target(), nullptr) << "an enemy only looks left";
        gameManager->CompleteWave(false, 0);
        // 200 frames are about 3.3 seconds, longer than the 3 seconds after which a finished wave
        // has cleared its units. A shorter run would leave old units as targets for the next case.
        e.RunFrames(200);
    }
}

// Both enemies are 1 across and 0.5 up or down from the employee, a squared distance of 1.25 each,
// so neither is nearer. Landing them in both orders shows that the order decides and not the
// height.
TEST_F(UnitBaseTest, TieGoesToTheUnitMetFirst) {
    for (bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst);
        UnitBase* employee = Land(Define<PlayerUnitSO>(20, 0, 1, 0.1f), {0, 1, 0});
        Vec3 upper{1, 1.5f, 0}, lower{1, 0.5f, 0};
        UnitBase* first = Land(Define<EnemyUnitSO>(20, 0), upperFirst ? upper : lower);
        Land(Define<EnemyUnitSO>(20, 0), upperFirst ? lower : upper);
        gameManager->StartWave();
        e.Step();
        EXPECT_EQ(employee->Target(), first);
        gameManager->CompleteWave(false, 0);
        e.RunFrames(200);
    }
}

// Pins the comparison with the reach as inclusive. The reach is the authored range of 2 plus the
// unit's stopping distance, and both units stand at height 1, so the gap between them is simply x.
TEST_F(UnitBaseTest, AttacksExactlyAtReachAndWalksAHairBeyond) {
    for (bool beyond : {false, true}) {
        SCOPED_TRACE(beyond);
        UnitBase* employee = Land(Define<PlayerUnitSO>(20, 0.8f, 1, 2), {0, 1, 0});
        float reach = 2 + employee->StoppingDistance();
        // nextafter gives the smallest float above the reach. Any tolerance in the comparison
        // would count that as within reach and fail the second case.
        float x = beyond ? std::nextafter(reach, 10.0f) : reach;
        Land(Define<EnemyUnitSO>(20, 0, 1, 0.1f), {x, 1, 0});
        gameManager->StartWave();
        e.Step();
        EXPECT_EQ(employee->IsAttackingTarget(), !beyond);
        EXPECT_EQ(employee->IsMovingToTarget(), beyond);
        gameManager->CompleteWave(false, 0);
        e.RunFrames(200);
    }
}

// Attack speed is blows per second, so 2 means one blow every 0.5 seconds, or 30 frames. The
// enemy's power of 1 keeps the employee alive through all the blows that are timed.
TEST_F(UnitBaseTest, EnemyWithAttackSpeedTwoStrikesAgainHalfASecondLater) {
    auto& enemyDef = Define<EnemyUnitSO>(1, 0, 1000, 0.5f);
    enemyDef.AttackSpeed = 2;
    UnitBase* employee = Land(Define<PlayerUnitSO>(1, 0, 1, 0.1f), {0, 1, 0});
    Land(enemyDef, {0.5f, 1, 0});
    gameManager->StartWave();
    std::vector<long long> blows;
    float last = employee->Health();
    // A blow is noticed as a change of health between two steps and stored as its frame number.
    // Three blows 30 frames apart fit into 70 frames as long as the first falls within the first
    // ten.
    for (int i = 0; i < 70; ++i) {
        e.Step();
        if (employee->Health() != last) blows.push_back(e.time().frameCount);
        last = employee->Health();
    }
    ASSERT_GE(blows.size(), 3u);
    EXPECT_EQ(blows[1] - blows[0], 30);
    EXPECT_EQ(blows[2] - blows[1], 30);
}

TEST_F(UnitBaseTest, WithoutAnOpponentAheadEachSideMarchesItsWay) {
    UnitBase* employee = Land(Define<PlayerUnitSO>(20, 0.6f), {0, 1, 0});
    UnitBase* enemy = Land(Define<EnemyUnitSO>(20, 0.6f), {1, 1.8f, 0});
    // They pass each other: afterwards neither has anyone ahead.
    employee->transform().SetPosition({1.5f, 1, 0});
    enemy->transform().SetPosition({0.5f, 1.8f, 0});
    gameManager->StartWave();
    // Sixty frames are one second, so a speed of 0.6 carries the employee from 1.5 to 2.1 and the
    // enemy from 0.5 to -0.1.
    e.RunFrames(60);
    EXPECT_NEAR(employee->transform().position().x, 1.5f + 0.6f, 1e-3f);
    EXPECT_NEAR(enemy->transform().position().x, 0.5f - 0.6f, 1e-3f);
    EXPECT_EQ(employee->Facing(), 1);
    EXPECT_EQ(enemy->Facing(), -1);
}

// Adds a bool parameter to the shared fixture. WithParamInterface is used because CombatFixture
// already brings in ::testing::Test, and TestWithParam would bring in a second one.
class LeftBoundTest : public CombatFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LeftBoundTest, EnemyPastTheLeftBoundCostsHeartsDiesAndPaysNothing) {
    bool boss = GetParam();
    auto& def = Define<EnemyUnitSO>(20, 1);
    def.IsBoss = boss;
    // The price on its head is not zero, so a payment made by mistake would show in the balance.
    def.KillCost = 7;
    int money = donuts->SoftMoney();
    // At speed 1 one frame moves the enemy about 0.017, from -2.49 to about -2.507, which takes it
    // over the bound in the single step below.
    engine::Ref<UnitBase> enemy = Land(def, {-2.49f, 1, 0});
    gameManager->StartWave();
    e.Step();
    EXPECT_TRUE(DeadOrGone(enemy));
    EXPECT_EQ(player->LifeCount(), boss ? 0 : 9);
    // Not even the flying icons' dip and climb: the balance never moves.
    EXPECT_EQ(donuts->SoftMoney(), money);
    // Two seconds outlast the flight of earned donuts, so a payment still on its way would have
    // arrived by now.
    e.RunFrames(120);
    EXPECT_EQ(donuts->SoftMoney(), money);
}

INSTANTIATE_TEST_SUITE_P(BossOrNot, LeftBoundTest, ::testing::Bool());

TEST_F(UnitBaseTest, EmployeePastTheRightBoundTakesTheLastWaitingEnemyWithIt) {
    UnitBase* first = Spawn(Define<EnemyUnitSO>(), {3, 3, 0});
    UnitBase* last = Spawn(Define<EnemyUnitSO>(), {3, 3, 0});
    first->gameObject().SetActive(false);
    last->gameObject().SetActive(false);
    waves->Queue(*first);
    waves->Queue(*last);
    engine::Ref<UnitBase> employee = Land(Define<PlayerUnitSO>(20, 1), {2.49f, 1, 0});
    engine::Ref<UnitBase> lastRef = last;
    gameManager->StartWave();
    e.Step();
    EXPECT_TRUE(DeadOrGone(employee));
    EXPECT_TRUE(DeadOrGone(lastRef));
    ASSERT_TRUE(engine::Ref<UnitBase>(first));
    EXPECT_FALSE(first->IsDead());
    // Taking one more enemy by hand proves that the first was still in the queue. It also empties
    // the queue, which the last part of the test relies on.
    waves->RemoveEnemy();
    EXPECT_TRUE(first->IsDead()) << "the first one was still waiting";

    // With no enemy waiting only the employee goes.
    engine::Ref<UnitBase> second = Land(Define<PlayerUnitSO>(20, 1), {2.49f, 1, 0});
    e.Step();
    EXPECT_TRUE(DeadOrGone(second));
}

TEST_F(UnitBaseTest, EnemyPowerGrowsWithTheWave) {
    struct Case {
        int wave;
        float power;
    };
    for (Case c : {Case{0, 20}, Case{10, 47}}) {  // 20 × 1.09^10 = 47.35
        SCOPED_TRACE(c.wave);
        // The wave is set before the spawn, and the power is read from the new unit without a
        // step. Wave 0 leaves the authored 20 unchanged, and 47.35 at wave 10 is rounded to 47.
        waves->SetCurrentWave(c.wave);
        EXPECT_EQ(Spawn(Define<EnemyUnitSO>(20))->Power(), c.power);
    }
}

TEST_F(UnitBaseTest, GearLevelRaisesPowerAndShowsStarsAfterLanding) {
    struct Case {
        int gearLevel;
        float power;
        int smallStars;
        bool bigStar;
    };
    // Level 3 gives 10 × 1.4² = 19.6, rounded to 20, and two small stars. Level 8 gives 10 × 1.4⁷
    // = 105.4, rounded to 105, and the big star replaces the small ones.
    const Case cases[] = {{1, 10, 0, false}, {3, 20, 2, false}, {8, 105, 0, true}};  // 10 × 1.4^(n−1), rounded
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gearLevel);
        UnitBase* unit = Spawn(Define<PlayerUnitSO>(10), {0, kGroundY + 0.05f, 0});
        unit->AddSpawnForce();
        // The gear level is set while the unit is still in the air. The power follows at once, but
        // the stars are counted only after the landing loop.
        unit->SetUnitsCount(c.gearLevel);
        EXPECT_EQ(unit->Power(), c.power);
        auto* stars = unit->gameObject().GetComponentInChildren<game::LevelStars>();
        for (int i = 0; i < 60 && !unit->IsActivated(); ++i) e.Step();
        int shown = 0;
        for (auto* star : stars->_Stars) shown += star->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.smallStars);
        EXPECT_EQ(stars->_BigStar->activeSelf(), c.bigStar);
    }
}

// Two units on one point have no direction between them to be pushed along, hence the random push.
// Their speed is 0, so whatever they move comes from being pushed apart.
TEST_F(UnitBaseTest, UnitsOnTheSameSpotDriftApartNoFasterThanTheCap) {
    UnitBase* a = Land(Define<PlayerUnitSO>(20, 0), {0, 1, 0});
    UnitBase* b = Land(Define<PlayerUnitSO>(20, 0), {0, 1, 0});
    gameManager->StartWave();
    e.Step();
    Vec3 pa = a->transform().position(), pb = b->transform().position();
    EXPECT_GT((pa - pb).SqrMagnitude(), 0);
    // The random push is at most 0.1 long, so the first step moves at most 2 × 0.1 units a second.
    EXPECT_LE(Vec3::Distance(pa, {0, 1, 0}), 0.2f / 60 + 1e-5f);
    e.RunFrames(60);
    EXPECT_GE(Vec3::Distance(a->transform().position(), b->transform().position()), 0.19f);
}

TEST_F(UnitBaseTest, WaveEndCheersTheLandedAndClearsEveryUnit) {
    UnitBase* landed = Land(Define<PlayerUnitSO>(20, 0), {0, 1, 0});
    UnitBase* falling = Spawn(Define<PlayerUnitSO>(20, 0), {1, 4, 0});
    // The references are taken while both units exist, because the bare pointers cannot be used
    // once the units are deleted.
    engine::Ref<UnitBase> landedRef(landed), fallingRef(falling);
    auto* landedAnim = landed->gameObject().GetComponentInChildren<engine::Animator>();
    auto* fallingAnim = falling->gameObject().GetComponentInChildren<engine::Animator>();
    gameManager->StartWave();
    e.Step();
    gameManager->CompleteWave(false, 0);
    e.Step();
    EXPECT_EQ(landedAnim->CurrentStateName(), "Win");
    EXPECT_NE(fallingAnim->CurrentStateName(), "Win");
    e.RunFrames(140);  // 2.35 s
    EXPECT_TRUE(landedRef && fallingRef);
    // Counted from the end of the wave, this makes 1 + 140 + 40 = 181 frames, just over 3 seconds.
    e.RunFrames(40);  // past 3 s
    EXPECT_FALSE(landedRef || fallingRef);
}

// The sorting order is -100 times the height, so 0.5 gives -50 and 1.25 gives -125. The lower unit
// has the larger number and is drawn later, on top.
TEST_F(UnitBaseTest, LowerUnitsDrawOverHigherOnes) {
    UnitBase* low = Land(Define<PlayerUnitSO>(20, 0), {0, 0.5f, 0});
    UnitBase* high = Land(Define<PlayerUnitSO>(20, 0), {1, 1.25f, 0});
    e.Step();
    auto order = [](UnitBase* u) {
        return u->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder;
    };
    EXPECT_EQ(order(low), -50);
    EXPECT_EQ(order(high), -125);
}

// A unit flung far off the lane once overflowed the sum that makes its sorting order.
TEST_F(UnitBaseTest, AUnitFarOffTheLaneStillGetsASortingOrder) {
    UnitBase* unit = Land(Define<PlayerUnitSO>(20, 0), {0, 0.5f, 0});
    auto order = [unit] { return unit->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder; };
    // Multiplied by 100, all three heights leave the range of int. The last is the subtle one: 3e7
    // itself fits, but 3e9 is past 2147483647.
    for (float y : {1e30f, -1e30f, 3e7f}) {
        SCOPED_TRACE(y);
        unit->transform().SetPosition({0, y, 0});
        e.Step();
        // copysign gives the limit the sign of the height, and the minus turns it round: far above
        // the lane yields -kMaxSortDepth, far below yields +kMaxSortDepth.
        int expected = -static_cast<int>(std::copysign(UnitBase::kMaxSortDepth, y));
        EXPECT_EQ(order(), expected);
    }
}

// Levels come from the save, which is never trusted.
TEST_F(UnitBaseTest, AStoredLevelOutsideOneToTenIsBroughtBackInside) {
    // The folder is declared before the preferences and so is destroyed after them, which keeps it
    // there as long as they are in use.
    testing_support::TempDir dir{"cogwork-levels"};
    engine::Preferences prefs(dir / "prefs.json");
    game::EncryptedPrefs::Configure(&prefs, "abcdefghijklmnop");
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal
    // before the minus is applied.
    const int cases[][2] = {{-2147483647 - 1, 1}, {0, 1}, {1, 1}, {7, 7}, {10, 10}, {11, 10}, {2147483647, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        PlayerUnitSO& so = Define<PlayerUnitSO>();
        // The level is stored under the prefix plus the definition's ItemName, and before the unit
        // is made, so that the new unit finds it.
        game::EncryptedPrefs::SetEncryptedInt(UnitBase::kLevelKeyPrefix + so.ItemName, c[0]);
        EXPECT_EQ(Land(so, {0, 0.5f, 0})->Level(), c[1]);
    }
    // Configure was given a pointer to the local prefs, so it is undone before prefs goes out of
    // scope.
    game::EncryptedPrefs::Unconfigure();
}

}  // namespace
