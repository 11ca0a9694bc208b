/*
 * Checks in the real battle scene that a gear beside the main gear gets its ticks both between
 * waves and during one, but is heard only during the wave. The test sets the gear up by hand and
 * compares the step requests it records with the tick sounds that reached the silent audio
 * backend.
 */
#include <gtest/gtest.h>

#include "GearFieldFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/DiContainer.h"
#include "game/gears/GearsFieldManager.h"
#include "game/level/GameManager.h"
#include "support/BattleHarness.h"

namespace {

// A driven gear dropped on the field place right of the main gear, in the real battle scene.
gears_testing::FreeGear& PlaceBesideMainGear(testing_support::BattleHarness& battle) {
    auto& field = battle.Find<game::GearsFieldManager>();
    engine::Vec3 main = field._MainGear->transform().position();
    engine::GameObject& obj = battle.engine().activeScene()->CreateObject("Gear");
    obj.transform().SetPosition({main.x + 1.0f, main.y, 0});
    auto& gear = obj.AddComponent<gears_testing::FreeGear>();
    gear._Rotor = &obj.CreateChild("Rotor").transform();
    obj.AddComponent<engine::CircleCollider2D>().radius = gears_testing::kGearCollider;
    // The object is made by hand, so its dependencies are injected here, before Init runs.
    battle.engine().activeScene()->container().InjectGameObject(obj);
    gear.Init();
    return gear;
}

int Ticks(engine::Engine& e) { return e.audio().silentBackend()->CountRecords(engine::AudioRecordKind::OneShot, "Sound_Tick"); }

}  // namespace

TEST(TickSound, TicksBetweenWavesTurnGearsSilentlyAndPlayDuringAWave) {
    testing_support::BattleHarness battle;
    battle.Load();
    engine::Engine& e = battle.engine();
    ASSERT_NE(e.audio().silentBackend(), nullptr);
    gears_testing::FreeGear& gear = PlaceBesideMainGear(battle);
    e.RunFrames(5 * 60);
    ASSERT_GE(gear.stepRequests.size(), 5u) << "the main gear ticks the gear between waves";
    EXPECT_LT(gear.TargetAngle(), 0.0f) << "and the gear turns";
    EXPECT_EQ(Ticks(e), 0);

    battle.Find<game::GameManager>().StartWave();
    // Requests from before the wave are set aside; the sound count needs no such baseline, as it
    // was just shown to be 0.
    std::size_t before = gear.stepRequests.size();
    e.RunFrames(5 * 60);
    std::size_t during = gear.stepRequests.size() - before;
    ASSERT_GE(during, 5u);
    EXPECT_EQ(Ticks(e), static_cast<int>(during));
}
