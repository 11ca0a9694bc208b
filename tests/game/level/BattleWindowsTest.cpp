// The windows kept across scenes, in the real battle: the settings button, the settings' home button
// asking the battle's question, and the back key closing the top window first.
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/app/RatingPanel.h"
#include "game/app/Window.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/level/FirstBattleHints.h"
#include "game/level/HomeNotify.h"
#include "game/level/PausePanel.h"
#include "support/ScriptedInput.h"
#include "support/SharedContent.h"
#include "support/TempDir.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::SettingsManager;
using level_testing::SavedBattleFixture;

constexpr engine::Vec2 kSettingsButton{660, 170};

class BattleWindowsTest : public SavedBattleFixture {
protected:
    // The lessons are suppressed before the 90 frames run, since a back press would close a
    // showing lesson instead of the window a test means to close. The frames then let the scene
    // settle for 1.5 seconds.
    void SetUp() override {
        SavedBattleFixture::SetUp();
        battle.Find<game::FirstBattleHints>().Suppress();
        e().RunFrames(90);
    }
    engine::Engine& e() { return battle.engine(); }
    SettingsManager& Settings() { return *SettingsManager::Instance(); }
    // The press is only queued here; the frames that follow let the game read it, so the result
    // can be checked on return.
    void PressBack() {
        e().keyboard().QueuePress(engine::Keyboard::Key::Back);
        e().RunFrames(2);
    }

    // Built after the base class's battle, whose engine it needs.
    testing_support::ScriptedInput input{battle.engine()};
};

TEST_F(BattleWindowsTest, TheTopBarsSettingsButtonOpensTheWindowWithItsHomeButton) {
    input.Tap(kSettingsButton);
    e().RunFrames(20);
    EXPECT_TRUE(Settings().windowShown());
    EXPECT_TRUE(Settings()._Home->activeSelf()) << "the battle is \"SampleScene\"";
}

TEST_F(BattleWindowsTest, TheSettingsHomeButtonAsksTheBattlesLeaveQuestion) {
    Settings().PressButtonOpenSettings();
    // The settings must close as the question opens, so that the player is left with one window
    // and not two.
    Settings().PressButtonHome();
    e().RunFrames(2);
    EXPECT_FALSE(Settings().windowShown());
    EXPECT_TRUE(battle.Find<game::HomeNotify>().IsShown());
    EXPECT_EQ(e().time().timeScale, 0) << "the question stops the battle as the home button's does";
}

TEST_F(BattleWindowsTest, TheBackKeyClosesTheTermsTextThenTheSettingsThenPauses) {
    Settings().PressButtonOpenSettings();
    Settings().PressButtonTOS();
    e().RunFrames(2);
    // The text lies over the settings, so the first press may close only the text and the second
    // only the settings. The third finds neither open and pauses the battle.
    PressBack();
    EXPECT_FALSE(Settings()._InfoWindow->shown());
    EXPECT_TRUE(Settings().windowShown());
    PressBack();
    EXPECT_FALSE(Settings().IsOpen());
    EXPECT_FALSE(battle.Find<game::PausePanel>().IsShown()) << "one press closes one window";
    PressBack();
    EXPECT_TRUE(battle.Find<game::PausePanel>().IsShown());
}

TEST_F(BattleWindowsTest, TheBackKeyAnswersTheRatingPanelWithNotNow) {
    game::RatingPanel& panel = game::RatingPanel::Find(e(), testing_support::SharedContent());
    // Starts at -1, so that the 0 checked below proves the callback ran.
    int given = -1;
    panel.Show([&](int stars) { given = stars; });
    e().RunFrames(2);
    PressBack();
    EXPECT_EQ(given, 0);
    EXPECT_FALSE(panel.shown());
    EXPECT_FALSE(battle.Find<game::PausePanel>().IsShown());
}

}  // namespace
