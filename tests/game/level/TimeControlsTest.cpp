// The battle's panels and time controls in the real scene, played through the pointer and the back key:
// panels take the input beneath them, the leave and pause panels stop time, the speed runs through the time
// scale and is remembered, and nothing is left to press once the level is over.
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"
#include "game/level/BattleClock.h"
#include "game/level/FinishWindow.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/HomeNotify.h"
#include "game/level/PausePanel.h"
#include "support/ScriptedInput.h"
#include "support/TempDir.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::BattleClock;
using level_testing::kFramesPerSecond;
using level_testing::SavedBattleFixture;

// As laid out by the battle scene.
constexpr engine::Vec2 kHomeButton{60, 170};
constexpr engine::Vec2 kSpeedButton{440, 170};
constexpr engine::Vec2 kPauseButton{550, 170};
constexpr engine::Vec2 kStartButton{360, 1196};
constexpr engine::Vec2 kStay{230, 690};
// The pause panel's rows, from the top: resume, settings, home.
constexpr engine::Vec2 kResume{360, 530};
constexpr engine::Vec2 kPanelHome{360, 770};

class TimeControlsTest : public SavedBattleFixture {
protected:
    void SetUp() override {
        // The base comes first: it loads the battle that the lines below search.
        SavedBattleFixture::SetUp();
        battle.Find<game::FirstBattleHints>().Suppress();  // the lessons have tests of their own
        battle.engine().RunFrames(90);                     // the preparation camera has settled
    }

    engine::Engine& e() { return battle.engine(); }
    float TimeScale() { return e().time().timeScale; }
    // These look the component up at each call, so they stay right after battle.Load() has
    // replaced the scene.
    BattleClock& Clock() { return battle.Find<BattleClock>(); }
    game::HomeNotify& Home() { return battle.Find<game::HomeNotify>(); }
    game::PausePanel& Pause() { return battle.Find<game::PausePanel>(); }
    // The press is only queued here and is handled when a frame runs, so `frames` must be at least
    // 1.
    void PressBack(int frames = 1) {
        e().keyboard().QueuePress(engine::Keyboard::Key::Back);
        e().RunFrames(frames);
    }
    // Valid for the camera as it stands now. That is why SetUp lets the camera settle: a point
    // worked out while it moves would miss by the time the pointer gets there.
    engine::Vec2 Screen(const engine::Transform& t) { return e().mainCamera()->WorldToScreen(t.position()); }
    // The first offer dragged onto the free place nearest the main gear.
    void DragFirstOfferToTheField() {
        // The loop below does not stop at the first hit, so the target is the last free place in
        // the order of GearPlaces. A failed assertion leaves this helper but not the calling test.
        auto& offers = battle.Find<game::GearsChoise>();
        auto& field = battle.Find<game::GearsFieldManager>();
        game::GearPlace* target = nullptr;
        for (game::GearPlace* place : field.GearPlaces)
            if (!place->PlacedGear()) target = place;
        ASSERT_NE(target, nullptr);
        ASSERT_NE(offers._Place_1->PlacedGear(), nullptr);
        input.script().Drag(Screen(offers._Place_1->PlacedGear()->transform()), Screen(target->transform()), 8);
        // Gives the drop time to take effect. Frames also run, and input is also read, while the
        // time scale is 0.
        e().RunFrames(30);
    }

    testing_support::ScriptedInput input{battle.engine()};
};

// The same presses are made with the panel open and with it closed. The second drag is the
// control: it shows that the drag does buy a gear when nothing covers the field, so the unchanged
// money earlier was the panel's doing and not a miss.
TEST_F(TimeControlsTest, TheLeavePanelStopsTimeAndTakesEveryPressBeneathIt) {
    auto& donuts = battle.Find<game::DonutManager>();
    int before = donuts.SoftMoney();
    input.Tap(kHomeButton);
    ASSERT_TRUE(Home().IsShown());
    EXPECT_EQ(TimeScale(), 0);
    // Noted with time already stopped; the drag and the tap that follow run dozens of frames, and
    // the clock must still read exactly this.
    double gameTime = e().time().time;
    DragFirstOfferToTheField();
    EXPECT_EQ(donuts.SoftMoney(), before) << "no gear bought behind the panel";
    input.Tap(kStartButton);
    EXPECT_FALSE(gm->IsWaveStarted());
    // On an empty field the start button brings up this notice, so its absence shows that the
    // press never arrived, not merely that the wave was refused.
    EXPECT_FALSE(gm->_MessageNotify->activeSelf()) << "the start button never saw the press";
    EXPECT_EQ(e().time().time, gameTime) << "nothing moves while the panel asks";
    input.Tap(kStay);
    EXPECT_FALSE(Home().IsShown());
    EXPECT_EQ(TimeScale(), 1);
    DragFirstOfferToTheField();
    EXPECT_LT(donuts.SoftMoney(), before) << "with the panel gone the same drag buys";
}

// No gear has been placed, so pressing start opens the notice instead of a wave. The drag that
// would otherwise buy a gear must then leave the money alone.
TEST_F(TimeControlsTest, TheEmptyFieldNoticeTakesThePressesBeneathIt) {
    input.Tap(kStartButton);
    ASSERT_TRUE(gm->_MessageNotify->activeSelf());
    auto& donuts = battle.Find<game::DonutManager>();
    int before = donuts.SoftMoney();
    DragFirstOfferToTheField();
    EXPECT_EQ(donuts.SoftMoney(), before);
}

// One second into the wave the first release is still ahead. Ten seconds' worth of frames under
// the pause would bring it if time ran; after resuming, the same span has to.
TEST_F(TimeControlsTest, PauseStopsEverythingUntilResumed) {
    gm->StartWave();
    RunSeconds(1);
    input.Tap(kPauseButton);
    ASSERT_TRUE(Pause().IsShown());
    EXPECT_EQ(TimeScale(), 0);
    double gameTime = e().time().time;
    int released = Released();
    RunSeconds(10);
    EXPECT_EQ(e().time().time, gameTime);
    EXPECT_EQ(Released(), released) << "no enemy released while paused";
    input.Tap(kResume);
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_EQ(TimeScale(), 1);
    RunSeconds(10);
    EXPECT_GT(Released(), released);
}

// From the starting speed 1 the button gives 2, 3, 1 and 2 again. The run ends on 2 on purpose,
// because the rest of the test needs a speed that differs from the default.
TEST_F(TimeControlsTest, SpeedCyclesThroughTheTimeScaleAndIsRememberedInTheSave) {
    struct Step {
        int speed;
        const char* label;
    };
    // The label is the × sign in UTF-8 followed by the digit. The literals are split because a hex
    // escape swallows every hex digit after it, so "\x972" would be read as one oversized
    // character.
    for (Step step : {Step{2,
                           "\xC3\x97"
                           "2"},
                      Step{3,
                           "\xC3\x97"
                           "3"},
                      Step{1,
                           "\xC3\x97"
                           "1"},
                      Step{2,
                           "\xC3\x97"
                           "2"}}) {
        SCOPED_TRACE(step.speed);
        input.Tap(kSpeedButton);
        EXPECT_EQ(Clock().Speed(), step.speed);
        EXPECT_EQ(TimeScale(), static_cast<float>(step.speed));
        EXPECT_EQ(Clock()._TextSpeed->text, step.label);
        // The fallback 0 is not a speed the button offers, so a value that was never stored cannot
        // pass.
        EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt(BattleClock::kSpeedKey, 0), step.speed);
    }
    // Pausing and resuming keeps the chosen speed.
    input.Tap(kPauseButton);
    EXPECT_EQ(TimeScale(), 0);
    input.Tap(kResume);
    // Resuming returns to the chosen speed and not simply to 1.
    EXPECT_EQ(TimeScale(), 2);
    // One second of game time passes in half a second at ×2.
    double start = e().time().time;
    // Half a second of frames, 30 at 60 per second, each counting double, gives 1.0 s of game
    // time.
    e().RunFrames(kFramesPerSecond / 2);
    EXPECT_NEAR(e().time().time - start, 1.0, 1e-3);
    // The next battle starts at the remembered speed.
    battle.Load();
    EXPECT_EQ(battle.Find<BattleClock>().Speed(), 2);
    EXPECT_EQ(TimeScale(), 2);
}

// Two things have changed the time scale by now: the chosen speed 2 and the panel's stop at 0. The
// lobby must inherit neither.
TEST_F(TimeControlsTest, LeavingTheBattleLeavesTheNextSceneAtTheNormalPace) {
    input.Tap(kSpeedButton);
    input.Tap(kHomeButton);
    ASSERT_EQ(TimeScale(), 0);
    Home().PressButtonConfirm();
    // The scene change asked for by the confirm button has taken place once this frame is over.
    e().Step();
    EXPECT_EQ(e().activeScene()->name(), "Lobby");
    EXPECT_EQ(TimeScale(), 1);
}

// The values lie just outside the range 1 to 3 on both sides, plus a negative one. Each is stored
// before the load, because the speed is read when the battle starts.
TEST_F(TimeControlsTest, ADamagedStoredSpeedPlaysAtTheNormalPace) {
    for (int stored : {0, 4, -3}) {
        SCOPED_TRACE(stored);
        game::EncryptedPrefs::SetEncryptedInt(BattleClock::kSpeedKey, stored);
        battle.Load();
        EXPECT_EQ(battle.Find<BattleClock>().Speed(), 1);
        EXPECT_EQ(TimeScale(), 1);
    }
}

// Walks through the key's order of choice: close the topmost open panel, and open the pause only
// if nothing is open. Two panels are stacked first, then the empty-field notice is tried alone.
TEST_F(TimeControlsTest, BackKeyOpensThePauseOrClosesTheTopPanel) {
    PressBack();
    EXPECT_TRUE(Pause().IsShown()) << "nothing open: the key pauses";
    input.Tap(kPanelHome);
    ASSERT_TRUE(Home().IsShown()) << "the leave panel opens over the pause panel";
    PressBack();
    EXPECT_FALSE(Home().IsShown());
    EXPECT_TRUE(Pause().IsShown());
    // The pause panel still holds time, so closing the panel above it must not set the clock
    // going.
    EXPECT_EQ(TimeScale(), 0) << "still paused under the closed leave panel";
    PressBack();
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_EQ(TimeScale(), 1);
    input.Tap(kStartButton);
    ASSERT_TRUE(gm->_MessageNotify->activeSelf());
    PressBack();
    EXPECT_FALSE(gm->_MessageNotify->activeSelf());
    // The press that closed the notice must not also count as a press with nothing open, which
    // would bring up the pause.
    EXPECT_FALSE(Pause().IsShown()) << "one press closes one panel";
}

TEST_F(TimeControlsTest, OverTheResultsNothingIsLeftToPressOrPause) {
    gm->StartWave();
    player->AddDamage(10);
    // The results window opens two seconds after the loss; this waits a little longer.
    RunSeconds(2.5f);
    ASSERT_TRUE(gm->_CompleteWindow->gameObject().activeSelf());
    input.Tap(kHomeButton);
    EXPECT_FALSE(Home().IsShown()) << "no \"pays nothing\" over a reward";
    input.Tap(kPauseButton);
    input.Tap(kSpeedButton);
    PressBack();
    EXPECT_FALSE(Pause().IsShown());
    // Speed and time scale are both still 1, so neither the speed button nor the pause got
    // through.
    EXPECT_EQ(Clock().Speed(), 1);
    EXPECT_EQ(TimeScale(), 1);
}

}  // namespace

namespace {

// The main gear's ticks over the same span of game time, at each speed: faster play keeps every rule's
// timing in game time.
class SpeedKeepsGameTimeTest : public level_testing::BattleFixture, public ::testing::WithParamInterface<int> {};

// Counts the main gear's ticks over 20 s of game time at normal speed and at the speed under test.
// At 60 frames per second that is about 1200 frames at speed 1, 600 at speed 2 and 400 at speed 3,
// so a rule that counted frames or real time would give far fewer ticks when played fast.
TEST_P(SpeedKeepsGameTimeTest, TheMainGearTicksAsOftenPerGameSecondAtEverySpeed) {
    auto ticksOver = [this](int speed, double gameSeconds) {
        // A new battle for each run, so that both start from the same field and the gears of the
        // first run are not there in the second.
        battle.Load();
        auto& clock = battle.Find<game::BattleClock>();
        auto& field = battle.Find<game::GearsFieldManager>();
        clock.SetSpeed(speed, false);
        int ticks = 0;
        auto tick = field._MainGear->OnTickEvent.Subscribe([&ticks](game::SlaveGear&) { ++ticks; });
        // Every offer onto the free places touching the main gear, bought as a player drops them.
        auto& offers = battle.Find<game::GearsChoise>();
        for (game::GearPlaceChoise* slot : {offers._Place_1, offers._Place_2}) {
            // The cast gives null for an empty slot or another kind of item; the loop below then
            // skips every place and nothing is put down.
            auto* gear = dynamic_cast<game::SlaveGear*>(slot->PlacedGear());
            for (game::GearPlace* place : field.GearPlaces) {
                if (!gear || place->PlacedGear()) continue;
                // A gear out of reach of the main gear would not do here, since the test needs
                // gears that it drives.
                if (!game::GearDrive::TouchesMainGear(*field._MainGear, place->transform().position(), 0.32f)) continue;
                // The gear must be moved first: the scan then looks for a place where the gear
                // stands, as it does after a drop.
                gear->transform().SetPosition(place->transform().position());
                gear->ScanForPlace();
                // One offer fills one place. The next offer finds this place taken and goes on to
                // another.
                break;
            }
        }
        // Started after the gears are in place, and measured in game time, so the loop runs fewer
        // frames the faster the battle goes.
        double start = battle.engine().time().time;
        while (battle.engine().time().time - start < gameSeconds) battle.engine().Step();
        return ticks;
    };
    int normal = ticksOver(1, 20);
    int faster = ticksOver(GetParam(), 20);
    // Guards the comparison: with few or no ticks, two runs could agree without showing anything.
    ASSERT_GT(normal, 50);
    // The longer game-time steps of fast play may shift a tick across the end of the span, hence
    // the 5 percent; for 100 ticks that is 5 either way.
    EXPECT_NEAR(faster, normal, normal * 0.05);
}

// Speed 1 is left out because it is the baseline within each test.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedKeepsGameTimeTest, ::testing::Values(2, 3));

}  // namespace
