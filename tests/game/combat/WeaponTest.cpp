// What one blow does: melee reach at the blow, straight shots, piercing shots and the two throws.
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using engine::Vec3;
using game::EnemyUnitSO;
using game::PlayerUnitSO;
using game::UnitBase;
using game::Weapon;
using game::WeaponAttackInfo;

// Fires weapons directly, without waiting for a unit to attack, then runs frames and reads who
// lost health. Units here start with 100 health and Launch deals 30, so 70 means exactly one hit
// and 100 means none. Weapons remove themselves when they are done, so the tests follow them
// through a Ref or count those left in the scene. The melee test differs: it starts a wave and
// triggers the blow by hand.
class WeaponTest : public CombatFixture {
protected:
    // Init comes before Attack. The aim is the target's position at this moment, so moving the
    // target afterwards does not change it. Without a target the aim is the origin, and without a
    // sender the facing is 1.
    Weapon* Launch(const game::WeaponSO& so, UnitBase* sender, UnitBase* target, Vec3 from) {
        auto* weapon = scene->container().InstantiateComponent<Weapon>(*so.ItemPrefab, from);
        weapon->Init();
        Vec3 aim = target ? target->transform().position() : Vec3{};
        weapon->Attack({sender, target, sender ? sender->Facing() : 1, 30, aim});
        return weapon;
    }
    // Counts the weapons of type W still in the scene, which shows whether throws have ended or
    // split.
    template <class W>
    std::size_t Count() const {
        return scene->FindObjectsOfType<W>().size();
    }
};

TEST_F(WeaponTest, BulletHitsTheFirstOpposingUnitCrossingItsPath) {
    UnitBase* shooter = Land(Define<PlayerUnitSO>(), {0, 1, 0});
    UnitBase* aimed = Land(Define<EnemyUnitSO>(), {2.5f, 1, 0});
    UnitBase* crossing = Land(Define<EnemyUnitSO>(), {1, 1.1f, 0});
    UnitBase* friendOnTheWay = Land(Define<PlayerUnitSO>(), {0.5f, 1.05f, 0});
    engine::Ref<Weapon> shot(Launch(bullet, shooter, aimed, {0, 1, 0}));
    // A bullet covers about 0.25 a frame, so six frames take it 1.5 along the lane: past the
    // crossing enemy at 1 and short of the aimed one at 2.5.
    e.RunFrames(6);
    EXPECT_FALSE(shot);
    EXPECT_EQ(crossing->Health(), 70);
    EXPECT_EQ(aimed->Health(), 100);
    EXPECT_EQ(friendOnTheWay->Health(), 100) << "shots only hit the other side";
}

TEST_F(WeaponTest, BulletThatMeetsNoOneIsGoneAfterItsLife) {
    UnitBase* aimed = Land(Define<EnemyUnitSO>(), {2, 1, 0});
    UnitBase* shooter = Land(Define<PlayerUnitSO>(), {0, 1, 0});
    aimed->transform().SetPosition({2, 3, 0});  // aim up and away, then step aside
    engine::Ref<Weapon> shot(Launch(bullet, shooter, aimed, {0, 1, 0}));
    aimed->transform().SetPosition({-2, 1, 0});
    // The bullet lives a little over one second: it is still there after 61 frames, having flown
    // about 15.25, and gone after 63.
    e.RunFrames(61);
    ASSERT_TRUE(shot);
    Vec3 flown = shot->transform().position() - Vec3{0, 1, 0};
    EXPECT_NEAR(flown.Magnitude(), 15.25f, 0.3f);
    e.RunFrames(2);
    EXPECT_FALSE(shot);
}

TEST_F(WeaponTest, PiercingShotHitsEachEnemyOnItsWayOnce) {
    UnitBase* shooter = Land(Define<PlayerUnitSO>(), {0, 1, 0});
    std::vector<UnitBase*> enemies;
    for (float x : {0.6f, 1.2f, 1.8f}) enemies.push_back(Land(Define<EnemyUnitSO>(), {x, 1, 0}));
    UnitBase* friendOnTheWay = Land(Define<PlayerUnitSO>(), {0.9f, 1, 0});
    auto* shot = dynamic_cast<game::WeaponPierce*>(Launch(pierce, shooter, enemies.back(), {0, 1, 0}));
    ASSERT_NE(shot, nullptr);
    e.RunFrames(50);
    EXPECT_EQ(shot->HitCount(), 3u);
    // The shot overlaps an enemy for more than one frame, so 70 rather than 40 or less shows that
    // it remembers whom it has hit.
    for (UnitBase* enemy : enemies) EXPECT_EQ(enemy->Health(), 70);
    EXPECT_EQ(friendOnTheWay->Health(), 100);
    // The reference is taken while the shot is still alive, since the bare pointer cannot tell
    // when it is gone.
    engine::Ref<Weapon> ref(shot);
    e.RunFrames(15);
    EXPECT_FALSE(ref) << "gone with its life, not with its hits";
}

TEST_F(WeaponTest, ThrowHitsItsTargetWhereverItWalkedAndNothingOnceItIsGone) {
    UnitBase* thrower = Land(Define<PlayerUnitSO>(), {0, 1, 0});
    UnitBase* walker = Land(Define<EnemyUnitSO>(), {1.5f, 1, 0});
    UnitBase* doomed = Land(Define<EnemyUnitSO>(), {1.5f, 1.6f, 0});
    Launch(throwable, thrower, walker, {0, 1, 0});
    Launch(throwable, thrower, doomed, {0, 1, 0});
    // Both throws are in the air by now. One target walks off and is still hit. The other is
    // killed first, and its throw must end as well, which the count of 0 confirms.
    walker->transform().SetPosition({2.5f, 1.5f, 0});
    doomed->GetComponent<game::HealthController>()->AddDamage(1000, 1, false);
    e.RunFrames(31);
    EXPECT_EQ(walker->Health(), 70);
    EXPECT_EQ(Count<game::WeaponThrowable>(), 0u);
}

TEST_F(WeaponTest, SplittingThrowThrowsAtNearbyEnemiesAndMakesUpForAShortLane) {
    struct Case {
        int farUnits;
        std::size_t extraThrows;
    };
    // Four units on the lane: two enemies near the target, and one random throw for the missing fifth.
    // With five or more, only the first five are looked at and nothing is thrown at random.
    for (Case c : {Case{0, 3}, Case{1, 2}}) {
        SCOPED_TRACE(c.farUnits);
        UnitBase* thrower = Land(Define<PlayerUnitSO>(), {0, 1, 0});
        UnitBase* target = Land(Define<EnemyUnitSO>(), {1.5f, 1, 0});
        // The two neighbours are 0.3 across and 0.4 up or down from the target, so both are 0.5
        // away. The far unit is 4.5 away, on the other side of the thrower.
        UnitBase* near1 = Land(Define<EnemyUnitSO>(), {1.8f, 1.4f, 0});
        UnitBase* near2 = Land(Define<EnemyUnitSO>(), {1.2f, 0.6f, 0});
        std::vector<UnitBase*> far;
        for (int i = 0; i < c.farUnits; ++i) far.push_back(Land(Define<EnemyUnitSO>(), {-3, 1, 0}));
        Launch(multi, thrower, target, {0, 1, 0});
        e.RunFrames(30);
        // After 30 frames the first throw has landed and the throws it split into are still
        // flying, so these are all that is counted.
        EXPECT_EQ(Count<game::WeaponThrowable>(), c.extraThrows);
        EXPECT_EQ(target->Health(), 70);
        e.RunFrames(31);
        EXPECT_EQ(near1->Health(), 70) << "full damage, not a share";
        EXPECT_EQ(near2->Health(), 70);
        EXPECT_EQ(target->Health(), 70) << "the target is not thrown at again";
        EXPECT_EQ(Count<game::WeaponThrowable>(), 0u);
        // No wave is run here to clear the lane, so the units are destroyed by hand and the step
        // lets that take effect. Units left over would change the number on the lane, on which the
        // next case depends.
        for (UnitBase* u : std::vector<UnitBase*>{thrower, target, near1, near2}) scene->Destroy(u->gameObject());
        for (UnitBase* u : far) scene->Destroy(u->gameObject());
        e.Step();
    }
}

TEST_F(WeaponTest, MeleeBlowMissesATargetThatSteppedOutOfReachBeforeTheBlow) {
    UnitBase* employee = Land(Define<PlayerUnitSO>(20, 0, 1, 0.1f), {0, 1, 0});
    UnitBase* enemy = Land(Define<EnemyUnitSO>(25, 0, 1, 0.3f), {0.35f, 1, 0});
    gameManager->StartWave();
    e.Step();
    ASSERT_EQ(employee->Health(), 75) << "the first blow lands as the attack starts";
    auto* blow = enemy->gameObject().GetComponentInChildren<game::AnimEvents>();
    // The gap grows from 0.35 to 0.75, which is out of reach. Moving the employee to 0.1 later
    // closes it to 0.25, and the same blow takes another 25.
    employee->transform().SetPosition({-0.4f, 1, 0});
    blow->Attack();  // the clip's blow frame, with the target now out of reach
    EXPECT_EQ(employee->Health(), 75);
    employee->transform().SetPosition({0.1f, 1, 0});
    blow->Attack();
    EXPECT_EQ(employee->Health(), 50);
}

}  // namespace
