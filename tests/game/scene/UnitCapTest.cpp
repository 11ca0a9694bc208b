// A side never holds more live units than the content's cap, whatever the gears release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "game/combat/UnitBase.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/level/GameManager.h"
#include "game/scene/SpawnManager.h"
#include "support/BattleHarness.h"
#include "support/ScriptedInput.h"

namespace {

// Plays the real battle scene headless and checks the unit cap in two ways: the spawn manager's
// limit equals the content's setting, and a wave played with a lowered limit peaks at exactly that
// limit. The wave is driven as a player would, by dragging an offered gear onto the field through
// the scripted pointer, and the live employees are counted after every frame.
class UnitCapTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle.Load();
        e().RunFrames(90);
    }
    engine::Engine& e() { return battle.engine(); }
    engine::Vec2 Screen(const engine::Transform& t) { return e().mainCamera()->WorldToScreen(t.position()); }
    game::GearPlace* PlaceByTheMainGear() {
        auto& field = battle.Find<game::GearsFieldManager>();
        engine::Vec3 main = field._MainGear->transform().position();
        for (game::GearPlace* place : field.GearPlaces) {
            engine::Vec3 p = place->transform().position();
            // Distance is measured in x and y only: a free place offset by (1, 0) from the main
            // gear matches, a diagonal one at (1, 1) is about 1.41 away and does not.
            if (!place->PlacedGear() && std::abs(std::hypot(p.x - main.x, p.y - main.y) - 1.0f) < 0.05f) return place;
        }
        return nullptr;
    }
    // Buys the first offer onto the main gear, starts the wave and gives the most employees alive at once.
    int MostEmployeesAliveInAWave() {
        auto* gear = dynamic_cast<game::SlaveGearSpawn*>(battle.Find<game::GearsChoise>()._Place_1->PlacedGear());
        game::GearPlace* target = PlaceByTheMainGear();
        // -1 can equal no expected cap, so a missing offer or place fails the test instead of
        // reading as a quiet wave.
        if (!gear || !target) return -1;
        input.script().Drag(Screen(gear->transform()), Screen(target->transform()), 8);
        e().RunFrames(30);
        battle.Find<game::GameManager>().PressButtonStartWave();
        int most = 0;
        for (int frame = 0; frame < 12 * 60 && battle.Find<game::GameManager>().IsWaveStarted(); ++frame) {
            e().Step();
            most = std::max(most, game::UnitBase::LiveCount(false));
        }
        return most;
    }

    testing_support::BattleHarness battle;
    // Declared after battle because it is built from its engine; it is also destroyed first, so
    // its hook is removed while the engine still exists.
    testing_support::ScriptedInput input{battle.engine()};
};

TEST_F(UnitCapTest, TheCapComesFromTheContentSetting) {
    EXPECT_EQ(battle.Find<game::SpawnManager>()._MaxUnitsPerSide, battle.content().maxUnitsPerSide());
    EXPECT_EQ(battle.content().maxUnitsPerSide(), 60);
}

TEST_F(UnitCapTest, AFullSideReleasesNoMoreEmployees) {
    // Changes this scene's manager, not the content. The exact comparison below also fails if the
    // wave never reaches 2 employees.
    battle.Find<game::SpawnManager>()._MaxUnitsPerSide = 2;
    EXPECT_EQ(MostEmployeesAliveInAWave(), 2);
}

}  // namespace
