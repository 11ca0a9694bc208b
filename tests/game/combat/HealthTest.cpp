// Blows reaching a unit's health: resistance, the enemies' wave reduction and its floor, the floating
// number, the bar, and death with its effect.
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_test::CombatFixture;
using game::EnemyUnitSO;
using game::HealthController;
using game::InfoDamage;
using game::PlayerUnitSO;
using game::UnitBase;

// Drives blows straight into the health component, with no attacker, and observes the result by
// searching the scene for floating numbers and particle systems.
class HealthTest : public CombatFixture {
protected:
    // Hides the fixture's function of the same name, which returns the health value; here it gives
    // the component that takes the blows.
    HealthController& HealthOf(UnitBase& unit) { return *unit.GetComponent<HealthController>(); }
    // Finds numbers from every unit in the scene, so a loop must let the old ones expire before it
    // counts again.
    std::vector<InfoDamage*> Numbers() const { return scene->FindObjectsOfType<InfoDamage>(); }
    std::size_t Effects() const { return scene->FindObjectsOfType<engine::ParticleSystem>().size(); }
};

// Health loses the exact quotient while the text is whole: 41 / 2 takes 20.5 and shows 21, and a
// loss of 0.4 still shows 1 rather than 0.
TEST_F(HealthTest, BlowIsDividedByResistanceAndShownAsAWholeNumber) {
    struct Case {
        float blow, resist, lost;
        const char* shown;
    };
    const Case cases[] = {{30, 1.5f, 20, "20"}, {0.4f, 1, 0.4f, "1"}, {41, 2, 20.5f, "21"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blow);
        UnitBase* unit = Spawn(Define<PlayerUnitSO>(20, 0.8f, c.resist));
        HealthOf(*unit).AddDamage(c.blow, 1, true);
        EXPECT_NEAR(unit->Health(), 100 - c.lost, 1e-4f);
        auto numbers = Numbers();
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->_TextDamage->text, c.shown);
        e.RunFrames(31);
        EXPECT_TRUE(Numbers().empty()) << "gone after its half-second hop";
    }
}

// The unit stands at x = 1, so that is subtracted first; multiplying by `dir` then makes a move to
// the expected side positive in both passes. At 29 frames the number still exists, and five more
// remove it, so the next pass finds its own at index 0.
TEST_F(HealthTest, NumberJumpsToTheAttackersSide) {
    for (float dir : {-1.0f, 1.0f}) {
        SCOPED_TRACE(dir);
        UnitBase* unit = Spawn(Define<PlayerUnitSO>(), {1, 3, 0});
        HealthOf(*unit).AddDamage(10, dir, true);
        InfoDamage* number = Numbers().at(0);
        e.RunFrames(29);
        float moved = number->transform().position().x - 1;
        EXPECT_GT(moved * dir, 0.45f);
        EXPECT_LT(moved * dir, 1.3f);
        e.RunFrames(5);
    }
}

// The floor applies before resistance: a blow of 5 is raised to 10 and then halved to 5. In the
// other order it would cost 10. At wave 20 the divisor is about 1.486, which brings 10.5 down to
// about 7.1 and so under the floor.
TEST_F(HealthTest, EnemyBlowsWeakenWithTheWaveButCountAtLeastTen) {
    struct Case {
        int wave;
        float blow, resist, lost;
    };
    const Case cases[] = {
        {0, 5, 2, 5},                                 // counted as 10
        {0, 50, 2, 25},                               // as it comes
        {20, 100, 1, 100 / std::pow(1.02f, 20.0f)},   // about 67.3
        {20, 10.5f, 1, 10},                           // weakened below 10, counted as 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blow);
        waves->SetCurrentWave(c.wave);
        UnitBase* enemy = Spawn(Define<EnemyUnitSO>(20, 0.8f, c.resist));
        HealthOf(*enemy).AddDamage(c.blow, 1, false);
        EXPECT_NEAR(100 - enemy->Health(), c.lost, 1e-3f);
    }
}

TEST_F(HealthTest, QuietBlowShowsNoNumberButStillMovesTheBarAndKillsWithTheEffect) {
    UnitBase* unit = Spawn(Define<PlayerUnitSO>());
    // The bar's object starts inactive, so the search must include inactive children.
    auto* bar = unit->gameObject().GetComponentInChildren<engine::HealthBar>(true);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    HealthOf(*unit).AddDamage(60, 1, false);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(Effects(), 0u);
    // A further 60 from 40 would leave -20; the bar shows 0, and this blow, unlike the first,
    // makes the effect.
    HealthOf(*unit).AddDamage(60, 1, false);
    EXPECT_TRUE(unit->IsDead());
    EXPECT_EQ(bar->value(), 0) << "clamped";
    EXPECT_EQ(Effects(), 1u);
}

// 90 and then 10 land exactly on zero, which must count as dead. The third blow hits a unit that
// is dead but not yet removed, and neither the event nor the payment of 4 may happen twice.
TEST_F(HealthTest, BlowToExactlyZeroKillsOnceAndPaysTheEnemysCost) {
    auto& def = Define<EnemyUnitSO>(20, 0.8f, 1);
    def.KillCost = 4;
    UnitBase* enemy = Spawn(def);
    int deaths = 0;
    enemy->OnDieEvent.Add([&](UnitBase&) { ++deaths; });
    int money = donuts->SoftMoney();
    HealthOf(*enemy).AddDamage(90, 1, false);
    EXPECT_FALSE(enemy->IsDead());
    HealthOf(*enemy).AddDamage(10, 1, false);
    EXPECT_EQ(enemy->Health(), 0);
    EXPECT_TRUE(enemy->IsDead());
    HealthOf(*enemy).AddDamage(10, 1, false);  // a second blow in the same frame
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(donuts->SoftMoney(), money + 4);
    engine::Ref<UnitBase> ref(enemy);
    e.Step();
    EXPECT_FALSE(ref) << "removed at the end of the frame";
}

TEST_F(HealthTest, UnknownEffectNamesMakeNothing) {
    vfx->MakeVFX("Spark", 2, {});  // listed without a template
    vfx->MakeVFX("Confetti", 2, {});
    EXPECT_EQ(Effects(), 0u);
    vfx->MakeVFX("Die", 2, {1, 1, 0});
    EXPECT_EQ(Effects(), 1u);
    // The effect was asked to last 2 s: 119 frames are 1.98 s and 121 are 2.02 s, so the checks
    // stand on either side of its end.
    e.RunFrames(119);
    EXPECT_EQ(Effects(), 1u);
    e.RunFrames(2);
    EXPECT_EQ(Effects(), 0u);
}

}  // namespace
