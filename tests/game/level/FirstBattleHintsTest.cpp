// The first battle's lessons in the real scene: in order, each once per save, dismissed by any press, done
// lessons go by themselves, and a back press closes one like a panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/PausePanel.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::FirstBattleHints;
using Hint = game::FirstBattleHints::Hint;
using level_testing::SavedBattleFixture;
using level_testing::TestLevel;

constexpr engine::Vec2 kOnTheWall{360, 220};  // over the office wall: nothing to press there

class FirstBattleHintsTest : public SavedBattleFixture {
protected:
    void SetUp() override { SavedBattleFixture::SetUp(); }

    engine::Engine& e() { return battle.engine(); }
    FirstBattleHints& Hints() { return battle.Find<FirstBattleHints>(); }
    Hint Showing() { return Hints().Showing(); }
    // Runs 1.5 seconds at 60 frames a second, long enough for the first lesson to come up on a
    // fresh save.
    void Settle() { e().RunFrames(90); }
    engine::Vec2 Screen(const engine::Transform& t) { return e().mainCamera()->WorldToScreen(t.position()); }
    // Walks the field's places in their stored order and returns the first empty one where a gear
    // would touch the main gear, or null if there is none.
    game::GearPlace* PlaceTouchingTheMainGear() {
        auto& field = battle.Find<game::GearsFieldManager>();
        for (game::GearPlace* place : field.GearPlaces)
            if (!place->PlacedGear() &&
                game::GearDrive::TouchesMainGear(*field._MainGear, place->transform().position(), 0.32f))
                return place;
        return nullptr;
    }
    // Drags the gear offered in a slot to a target with scripted input, then runs 30 frames so the
    // drop has been handled on return. An empty slot fails the assertion, which leaves only this
    // helper and not the calling test.
    void DragOfferTo(game::GearPlaceChoise* slot, const engine::Transform& to) {
        ASSERT_NE(slot->PlacedGear(), nullptr);
        input.script().Drag(Screen(slot->PlacedGear()->transform()), Screen(to), 8);
        e().RunFrames(30);
    }
    // A missing key reads as 0, so a lesson that was never shown counts as not stored.
    bool Stored(Hint hint) {
        return game::EncryptedPrefs::GetEncryptedInt(FirstBattleHints::LessonOf(hint).key, 0) == 1;
    }

    testing_support::ScriptedInput input{battle.engine()};
};

TEST_F(FirstBattleHintsTest, TheLessonsComeInOrderAndEachIsStoredWhenShown) {
    Settle();
    ASSERT_EQ(Showing(), Hint::FirstGear);
    // Stored already while it shows, before any press dismisses it.
    EXPECT_TRUE(Stored(Hint::FirstGear));
    EXPECT_FALSE(Stored(Hint::StartWave));
    EXPECT_TRUE(Hints()._Vis->activeSelf());
    input.Tap(kOnTheWall);
    EXPECT_EQ(Showing(), Hint::None) << "any press dismisses";
    e().RunFrames(30);
    EXPECT_EQ(Showing(), Hint::None) << "nothing else to teach with an empty field";

    auto& offers = battle.Find<game::GearsChoise>();
    game::GearPlace* target = PlaceTouchingTheMainGear();
    ASSERT_NE(target, nullptr);
    // The start lesson waits for a field that is ready for battle, which this gear brings about.
    DragOfferTo(offers._Place_1, target->transform());
    ASSERT_TRUE(gm->CheckRedyForBattle());
    e().RunFrames(60);
    EXPECT_EQ(Showing(), Hint::StartWave);
    input.Tap(kOnTheWall);
    // The gap is measured by two runs: nothing shows 30 frames after the press, and the next
    // lesson is there by 90.
    e().RunFrames(30);
    EXPECT_EQ(Showing(), Hint::None) << "a moment between lessons";
    e().RunFrames(60);
    EXPECT_EQ(Showing(), Hint::Transmitter) << "the first battle offers a transmitter";
    EXPECT_FALSE(Stored(Hint::Merge)) << "merging waits for the second wave";
}

TEST_F(FirstBattleHintsTest, ALessonIsShownOncePerSave) {
    Settle();
    ASSERT_EQ(Showing(), Hint::FirstGear);
    input.Tap(kOnTheWall);
    battle.Load();  // the next battle on the same save
    // gm was fetched before this second Load, so it is looked up again. waves and player are not,
    // and the rest of this test leaves them alone.
    gm = &battle.Find<game::GameManager>();
    Settle();
    EXPECT_EQ(Showing(), Hint::None);
    EXPECT_FALSE(Hints()._Vis->activeSelf());
}

TEST_F(FirstBattleHintsTest, ALessonDoneGoesByItselfAndTheBackKeyClosesOne) {
    Settle();
    ASSERT_EQ(Showing(), Hint::FirstGear);
    auto& offers = battle.Find<game::GearsChoise>();
    game::GearPlace* target = PlaceTouchingTheMainGear();
    ASSERT_NE(target, nullptr);
    // The press of the drag dismisses it at once; the drag itself still buys the gear.
    DragOfferTo(offers._Place_1, target->transform());
    EXPECT_TRUE(gm->CheckRedyForBattle());
    e().RunFrames(60);
    ASSERT_EQ(Showing(), Hint::StartWave);
    e().keyboard().QueuePress(engine::Keyboard::Key::Back);
    e().Step();
    EXPECT_EQ(Showing(), Hint::None);
    EXPECT_FALSE(battle.Find<game::PausePanel>().IsShown()) << "the key closed the lesson, not more";
}

TEST_F(FirstBattleHintsTest, BeforeTheSecondWaveTheMergeLessonPointsAtAnEqualGear) {
    // Marks the earlier lessons as seen before Settle runs, so that none of them comes up in place
    // of the one under test.
    for (Hint seen : {Hint::FirstGear, Hint::StartWave, Hint::Transmitter})
        game::EncryptedPrefs::SetEncryptedInt(FirstBattleHints::LessonOf(seen).key, 1);
    Settle();
    auto& offers = battle.Find<game::GearsChoise>();
    game::GearPlace* target = PlaceTouchingTheMainGear();
    DragOfferTo(offers._Place_1, target->transform());
    EXPECT_EQ(Showing(), Hint::None) << "not before the first wave";
    // BeatWave itself runs 4.5 seconds, or 270 frames, after the kills so that the next wave is
    // prepared; the 120 frames below leave time for the lesson.
    BeatWave();
    e().RunFrames(120);
    EXPECT_EQ(Showing(), Hint::Merge);
}

TEST_F(FirstBattleHintsTest, SuppressedLessonsNeverShowNorCountAsSeen) {
    // Must come before Settle, in whose frames the first lesson would show and be stored.
    Hints().Suppress();
    Settle();
    EXPECT_EQ(Showing(), Hint::None);
    // Goes through the whole table, so a lesson added to it later is covered too.
    for (const FirstBattleHints::Lesson& lesson : FirstBattleHints::kLessons) EXPECT_FALSE(Stored(lesson.hint));
}

}  // namespace
