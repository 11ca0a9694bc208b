// Spawn gears filling with energy from ticks and releasing employees; the transmitters' bonus.
#include <gtest/gtest.h>

#include "GearEconomyFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gears/VisitedGears.h"

using gears_testing::GearEconomy;
using gears_testing::LevelledSpawn;
using gears_testing::LevelledTrans;

namespace {

// Feeds ticks to spawn gears by hand and checks the energy gained, the employees released, the
// labels and the bonus from transmitters. Gears are bought through the offer bar and the pointer,
// then a wave is started, which empties them; outside a wave a tick leaves energy unchanged. The
// fixture keeps the main gear far from the field places, so a gear gains only from the ticks a
// test sends.
class GearEnergy : public GearEconomy {
protected:
    // What the main gear does when one of its teeth touches the gear.
    void Tick(game::SlaveGear& gear) {
        // Enters through the main gear's handler instead of calling the gear, so that linked
        // neighbours get their share as well.
        field->_MainGear->OnTeethTriggered(*gear.GetComponent<engine::CircleCollider2D>());
    }
    // The list holds owning pointers, so the returned reference survives later additions. Each
    // unit made here has the same name, so a lookup by name would find the first one; pass the
    // reference on instead.
    game::PlayerUnitSO& Employee(float energyPerTick) {
        auto unit = std::make_unique<game::PlayerUnitSO>();
        unit->Id = unit->ItemName = "Special";
        unit->EnergyPerTick = energyPerTick;
        unit->ItemPrefab = releasedTemplate;
        units.push_back(std::move(unit));
        return *units.back();
    }
    // Uses the first offer slot, which the purchase empties again for the next call.
    LevelledSpawn& FieldSpawnOf(const game::PlayerUnitSO& unit, int fieldPlace) {
        offers->SpawnGear(&squadGear, offerPlaces[0], &unit);
        return BuyOnto(OfferedOn<LevelledSpawn>(0), fieldPlace);
    }
};

TEST_F(GearEnergy, GainFallsLinearlyWithTheLinksToTheTouchedGear) {
    struct Case {
        float energyPerTick;
        int links;
        float gain;
        const char* label;
    };
    // The gain runs in a straight line from the employee's own value at no links to 0.02 at eight,
    // and stays there beyond. For 0.2 each link takes (0.2 - 0.02) / 8 = 0.0225, so four links
    // give 0.11. An employee below 0.02 gains more with distance: 0.01 becomes 0.015 at four
    // links.
    const Case cases[] = {
        {0.2f, 0, 0.2f, "+0.20"},    {0.2f, 1, 0.1775f, "+0.18"}, {0.2f, 4, 0.11f, "+0.11"},
        {0.2f, 8, 0.02f, "+0.02"},   {0.2f, 15, 0.02f, "+0.02"},  {0.01f, 0, 0.01f, "+0.01"},
        {0.01f, 4, 0.015f, nullptr}, {0.01f, 8, 0.02f, "+0.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energyPerTick) + " at " + std::to_string(c.links) + " links");
        LevelledSpawn& gear = FieldSpawnOf(Employee(c.energyPerTick), 2);
        // The call also rewrites the gear's label, so it has to come before the text is compared.
        EXPECT_FLOAT_EQ(gear.CalculateEnergy(c.links), c.gain);
        // The case of 0.015 has no label because it lies midway between two hundredths, where
        // float rounding would decide the text.
        if (c.label) {
            EXPECT_EQ(gear._TextEnergy->text, c.label);
        }
        // Frees the field place for the next case; the step lets the removal take effect.
        scene->Destroy(gear.gameObject());
        e.Step();
    }
}

TEST_F(GearEnergy, TouchedGearReleasesAnEmployeeOnTheFifthTickWithNothingLeft) {
    LevelledSpawn& gear = FieldSpawn(2);  // 0.2 a tick
    // A freshly bought gear shows one decimal; the first tick rewrites the label with two.
    EXPECT_EQ(gear._TextEnergy->text, "+0.2");
    gameManager->StartWave();
    for (int tick = 1; tick <= 5; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        Tick(gear);
        EXPECT_EQ(gear._TextEnergy->text, "+0.20");
        // Five gains of 0.2 make one whole unit, so nothing may appear on the first four ticks.
        EXPECT_EQ(Released(), tick == 5 ? 1 : 0);
        RunSeconds(0.5f);
    }
    EXPECT_NEAR(gear.Energy(), 0.0f, 1e-6f);
    EXPECT_NEAR(gear._SpriteIcon->GetFloat("_FillAmount"), 0.2f, 1e-5f) << "an empty gear still shows a little";
}

TEST_F(GearEnergy, GearOneLinkAwayGainsLessAndItsLabelSaysSo) {
    LevelledSpawn& touched = FieldSpawn(2);
    LevelledSpawn& next = FieldSpawn(3);
    // Neighbouring places are 0.7 apart and mesh, so the second gear has just the touched one as
    // its link.
    ASSERT_EQ(next.NearSlavesGears().size(), 1u);
    gameManager->StartWave();
    Tick(touched);
    EXPECT_FLOAT_EQ(touched.Energy(), 0.2f);
    // Only the first gear is touched; this one is a link away and gets 0.2 - 0.0225.
    EXPECT_FLOAT_EQ(next.Energy(), 0.1775f);
    EXPECT_EQ(next._TextEnergy->text, "+0.18");
}

TEST_F(GearEnergy, BigGainReleasesEveryWholeUnitAtOnce) {
    LevelledSpawn& gear = FieldSpawnOf(Employee(2.3f), 2);
    gameManager->StartWave();
    Tick(gear);
    EXPECT_EQ(Released(), 2);
    // Two whole units leave as employees and the remaining 0.3 stays for the next tick.
    EXPECT_NEAR(gear.Energy(), 0.3f, 1e-5f);
}

// A gain past the int range once made the release count a float-to-int overflow.
TEST_F(GearEnergy, AHugeGainReleasesABoundedNumberAndKeepsOnlyAFraction) {
    LevelledSpawn& gear = FieldSpawnOf(Employee(1e30f), 2);
    gameManager->StartWave();
    Tick(gear);
    EXPECT_EQ(Released(), static_cast<int>(game::SlaveGearSpawn::kMaxReleasePerTick));
    // A float of this size carries no usable fraction, so only the range of the rest is checked.
    // Whole units past the cap are dropped, not saved for later ticks.
    EXPECT_GE(gear.Energy(), 0.0f);
    EXPECT_LT(gear.Energy(), 1.0f);
}

TEST_F(GearEnergy, ReleasedEmployeesStartJustInFrontOfTheGear) {
    // A gain of exactly 1 releases one employee at once. No frame runs before its position is
    // read, so this is still the starting point.
    LevelledSpawn& gear = FieldSpawnOf(Employee(1.0f), 2);
    gameManager->StartWave();
    Tick(gear);
    auto released = scene->FindObjectsOfType<gears_testing::ReleasedItem>(true);
    ASSERT_EQ(released.size(), 1u);
    engine::Vec3 at = released[0]->transform().position();
    engine::Vec3 from = gear.transform().position();
    EXPECT_FLOAT_EQ(at.x, from.x);
    EXPECT_FLOAT_EQ(at.y, from.y);
    // The camera stands at z = -10, so a smaller z is nearer to it.
    EXPECT_FLOAT_EQ(at.z, from.z - 0.01f);
}

TEST_F(GearEnergy, BetweenWavesTicksOnlyFlashAndRewriteTheLabel) {
    LevelledSpawn& gear = FieldSpawn(2);
    RunSeconds(3);
    EXPECT_LT(gear._TextEnergy->color.a, 0.01f) << "the label fades between ticks";
    Tick(gear);
    // The flash reaches the label's colour by the next frame.
    e.Step();
    EXPECT_GT(gear._TextEnergy->color.a, 0.9f);
    EXPECT_EQ(gear._TextEnergy->text, "+0.20");
    // Still 1, not 1.2: a tick between waves adds nothing, and so the full gear releases no one.
    EXPECT_FLOAT_EQ(gear.Energy(), 1.0f);
    EXPECT_NEAR(gear.CurrentFill(), 1.0f, 1e-6f);
    EXPECT_EQ(Released(), 0);
}

TEST_F(GearEnergy, WaveStartEmptiesAndWaveEndFillsEverySpawnGear) {
    LevelledSpawn& gear = FieldSpawn(2);
    gameManager->StartWave();
    EXPECT_FLOAT_EQ(gear.Energy(), 0);
    // Energy changes at once, but the icon is given 0.2 seconds to reach its new fill.
    RunSeconds(0.2f);
    EXPECT_NEAR(gear._SpriteIcon->GetFloat("_FillAmount"), 0.2f, 1e-5f);
    Tick(gear);
    gameManager->CompleteWave(false, 0);
    EXPECT_FLOAT_EQ(gear.Energy(), 1);
    RunSeconds(0.2f);
    EXPECT_NEAR(gear._SpriteIcon->GetFloat("_FillAmount"), 1.0f, 1e-5f);
}

TEST_F(GearEnergy, HeldGearOverTheTeethStillGainsButDoesNotTurn) {
    LevelledSpawn& gear = FieldSpawn(2);
    gameManager->StartWave();
    // Keeps the button down with the gear 0.6 above its place, so the tick arrives while it is
    // held.
    HoldOver(gear, Pos(gear) + engine::Vec2{0, 0.6f});
    Tick(gear);
    EXPECT_FLOAT_EQ(gear.Energy(), 0.2f);
    EXPECT_FLOAT_EQ(gear.TargetAngle(), 0.0f);
    Release(Pos(*fieldPlaces[2]));
}

TEST_F(GearEnergy, TransmitterBonusCountsLevelsOfTwoAndMore) {
    struct Case {
        std::vector<int> levels;
        float bonus;
        const char* label;
    };
    // Each level from two up is worth 0.005 and level one nothing: levels 1, 2 and 4 give 0 + 0.01
    // + 0.02 = 0.03.
    const std::vector<Case> cases = {
        {{}, 0, "x1.00"},      {{1}, 0, "x1.00"},          {{1, 2, 4}, 0.03f, "x1.03"},
        {{8}, 0.04f, "x1.04"}, {{8, 8, 4}, 0.1f, "x1.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<LevelledTrans*> made;
        for (std::size_t i = 0; i < c.levels.size(); ++i) made.push_back(&FieldTrans(static_cast<int>(i), c.levels[i]));
        EXPECT_FLOAT_EQ(field->GetCoeficientTransGears(), c.bonus);
        EXPECT_EQ(field->_TextCoeficient->text, c.label);
        // Gears left standing would add to the next case's bonus and occupy its places.
        for (LevelledTrans* t : made) scene->Destroy(t->gameObject());
        e.Step();
    }
}

TEST_F(GearEnergy, ReleasingATransmitterRaisesEverySpawnGearsGain) {
    // Stands apart from both transmitters, with empty places between, so the bonus does not depend
    // on being linked to them.
    LevelledSpawn& spawn = FieldSpawn(4);
    LevelledTrans& low = FieldTrans(0, 2);
    LevelledTrans& high = FieldTrans(1, 4);
    // Bought at level 1 and raised afterwards: at the last release only the level-2 one counted.
    EXPECT_FLOAT_EQ(spawn.EnergyCoef(), 0.01f);
    // Raising a level does not refresh the coefficient held by the spawn gear; a release does,
    // even onto the same place.
    Drag(high, Pos(*fieldPlaces[1]));  // picked up and put back: released
    Settle();
    EXPECT_FLOAT_EQ(spawn.EnergyCoef(), 0.03f);
    // The bonus is added to the gain, 0.2 + 0.03; multiplying by 1.03 would give 0.206.
    EXPECT_FLOAT_EQ(spawn.CalculateEnergy(0), 0.23f);
    EXPECT_EQ(spawn._TextEnergy->text, "+0.23");
    EXPECT_EQ(low.Level(), 2);
}

}  // namespace
