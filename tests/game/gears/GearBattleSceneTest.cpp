// The gear economy in the real battle scene, played with the pointer: the offers of the first wave, buying,
// selling and employees released during a wave.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Label.h"
#include "game/combat/UnitBase.h"
#include "game/economy/DonutManager.h"
#include "game/economy/MoneyUI.h"
#include "game/gears/GearPlaceBucket.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/GameManager.h"
#include "game/scene/PlayerUnitSO.h"
#include "support/BattleHarness.h"
#include "support/ScriptedInput.h"

namespace {

// Plays the battle scene by scripted pointer and checks what it leaves behind: gears on places,
// the donut balance, label texts, sounds and units. After loading, the tests find the offer bar,
// donut manager and field in the scene, and drag gears between world positions turned into screen
// points. Input is queued first and takes effect only as frames run, so each gesture is followed
// by a run of frames before anything is checked.
class GearsInBattle : public ::testing::Test {
protected:
    void SetUp() override {
        battle.Load();
        e().RunFrames(90);  // the preparation camera has settled
        offers = &battle.Find<game::GearsChoise>();
        donuts = &battle.Find<game::DonutManager>();
        field = &battle.Find<game::GearsFieldManager>();
    }

    engine::Engine& e() { return battle.engine(); }
    // The point is worked out when the gesture is queued, so the camera must stand still from then
    // on, which is why the setup waits for it to settle.
    engine::Vec2 Screen(const engine::Transform& t) { return e().mainCamera()->WorldToScreen(t.position()); }
    // The drag is given eight frames and ten are run, leaving two for the release to be handled.
    void Drag(const engine::Transform& from, const engine::Transform& to) {
        input.script().Drag(Screen(from), Screen(to), 8);
        e().RunFrames(10);
    }
    int Played(const char* sound) {
        return e().audio().silentBackend()->CountRecords(engine::AudioRecordKind::OneShot, sound);
    }
    // A free field place that meshes with the main gear: its teeth reach it.
    game::GearPlace* PlaceByTheMainGear() {
        // Only x and y count, and the distance must lie within 0.05 of 1. An offset of (0.6, 0.8)
        // fits, one of (0.7, 0.8) is about 1.06 and does not. With no free match the result is
        // null.
        engine::Vec3 main = field->_MainGear->transform().position();
        for (game::GearPlace* place : field->GearPlaces) {
            engine::Vec3 p = place->transform().position();
            if (!place->PlacedGear() && std::abs(std::hypot(p.x - main.x, p.y - main.y) - 1.0f) < 0.05f) return place;
        }
        return nullptr;
    }
    // Null if the place is empty or holds another kind of gear. Take the pointer before buying, as
    // the gear then leaves the offer place.
    game::SlaveGearSpawn* FirstOffer() { return dynamic_cast<game::SlaveGearSpawn*>(offers->_Place_1->PlacedGear()); }

    testing_support::BattleHarness battle;
    // Built from the battle's engine, so it has to stay declared after the battle.
    testing_support::ScriptedInput input{battle.engine()};
    game::GearsChoise* offers = nullptr;
    game::DonutManager* donuts = nullptr;
    game::GearsFieldManager* field = nullptr;
};

TEST_F(GearsInBattle, FirstWaveOffersTheSquadTwiceAndATransmitterWithTheirPrices) {
    auto* first = FirstOffer();
    auto* second = dynamic_cast<game::SlaveGearSpawn*>(offers->_Place_2->PlacedGear());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->UnitSO(), battle.content().defs().Employees().front());
    EXPECT_EQ(second->UnitSO(), first->UnitSO());
    EXPECT_NE(dynamic_cast<game::SlaveGearTrans*>(offers->_Place_3->PlacedGear()), nullptr);
    EXPECT_EQ(offers->_Place_1->_TextCost->text, std::to_string(first->GetCost()));
    EXPECT_EQ(offers->_Place_1->_TextCost->color, engine::Color::Green());
    EXPECT_EQ(donuts->_TextDonutMoney->text, "25");
}

TEST_F(GearsInBattle, BoughtGearFillsDuringAWaveAndReleasesEmployeesOfItsLevel) {
    game::SlaveGearSpawn* gear = FirstOffer();
    game::GearPlace* target = PlaceByTheMainGear();
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(target, nullptr);
    // Read before the purchase, so the expected balance rests on the price that was on offer.
    int price = gear->GetCost();
    Drag(gear->transform(), target->transform());
    e().RunFrames(20);
    EXPECT_EQ(gear->Place(), target);
    EXPECT_EQ(donuts->SoftMoney(), 25 - price);
    EXPECT_EQ(donuts->_TextDonutMoney->text, std::to_string(25 - price));
    EXPECT_EQ(Played("Sound_DropGear"), 1);

    battle.Find<game::GameManager>().PressButtonStartWave();
    ASSERT_TRUE(battle.Find<game::GameManager>().IsWaveStarted());
    EXPECT_EQ(offers->_Place_1->PlacedGear(), nullptr) << "unbought offers went with the wave's start";
    EXPECT_FALSE(offers->gameObject().activeSelf());
    // The peak is kept because energy falls back whenever an employee is released; the last value
    // alone could be near zero.
    float highest = 0;
    // Runs at most 480 frames and stops early if the wave ends.
    for (int frame = 0; frame < 8 * 60 && battle.Find<game::GameManager>().IsWaveStarted(); ++frame) {
        e().Step();
        highest = std::max(highest, gear->Energy());
    }
    EXPECT_GT(highest, 0.0f) << "the fill rises with the ticks";
    int employees = 0;
    for (game::UnitBase* unit : e().FindObjectsOfType<game::UnitBase>(true)) {
        // Enemies are units of the same base type and would otherwise be counted as released
        // employees.
        if (unit->IsEnemy()) continue;
        ++employees;
        EXPECT_EQ(unit->UnitsCount(), 1);
    }
    EXPECT_GT(employees, 0);
}

TEST_F(GearsInBattle, SellingInTheBucketShowsTheRefundAndFliesItBack) {
    game::SlaveGearSpawn* gear = FirstOffer();
    game::GearPlace* target = PlaceByTheMainGear();
    ASSERT_NE(gear, nullptr);
    Drag(gear->transform(), target->transform());
    e().RunFrames(20);
    ASSERT_EQ(gear->Place(), target);
    auto& bucket = battle.Find<game::GearPlaceBucket>();
    // The refund must be read now, since the gear no longer exists after the sale.
    int refund = gear->GetBuyedCost();
    // The reference turns null once the gear is destroyed, while the raw pointer would dangle and
    // must not be used after the release.
    engine::Ref<game::SlaveGearSpawn> sold(gear);
    // The button stays down here: the refund is shown while the gear is held over the bucket,
    // before anything is sold.
    input.script().Press(Screen(gear->transform())).MoveTo(Screen(bucket.transform()), 4);
    e().RunFrames(8);
    EXPECT_TRUE(bucket._TextCost->gameObject().activeInHierarchy());
    EXPECT_EQ(bucket._TextCost->text, std::to_string(refund));
    input.script().Release(Screen(bucket.transform()), 0);
    e().RunFrames(3);
    EXPECT_EQ(sold.Get(), nullptr);
    EXPECT_EQ(Played("Sound_BucketGear"), 1);
    // One flying item per donut refunded, ten at most: a refund of 7 gives 7 items, one of 12
    // gives 10. They are counted three frames after the release, while still under way.
    EXPECT_EQ(static_cast<int>(e().FindObjectsOfType<game::MoneyUI>(true).size()), std::min(refund, 10));
    e().RunFrames(100);
    // Back at the opening 25, so the refund equals the price paid.
    EXPECT_EQ(donuts->SoftMoney(), 25);
    EXPECT_EQ(donuts->_TextDonutMoney->text, "25");
}

}  // namespace
