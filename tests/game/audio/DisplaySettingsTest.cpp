// The display rows of the settings window: 30 or 60 frames a second and less motion, stored at each press
// and put into force at once (the engine's frame target, the camera's blends).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/CheckBox.h"
#include "game/audio/DisplaySettings.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "support/SharedContent.h"
#include "support/TapControl.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

using game::DisplaySettings;
using game::EncryptedPrefs;

// Builds the settings window in a lobby scene, opens it and taps its display rows as a player
// would, then looks at three places: the row itself, the stored value, and the engine or camera
// that has to obey it. The fixture can launch more than once in a test, which stands for closing
// and reopening the game on the same save file. Twenty frames are run after the opening press
// before a test taps anything.
constexpr int kOpeningFrames = 20;

class DisplaySettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override {
        e.reset();
        EncryptedPrefs::Unconfigure();
    }

    // Also serves as a restart. The old engine goes first, then the static link to the
    // preferences, and only then are the preferences replaced, so nothing is left pointing at the
    // old object. The new scene is built after Configure, so its rows can read the stored values.
    void Launch() {
        e.reset();
        EncryptedPrefs::Unconfigure();
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
        e = std::make_unique<engine::Engine>();
        testing_support::LoadScene(
            *e,
            [](engine::Scene& s) {
                game::SettingsWindowBuilder::Build(s, testing_support::SharedContent());
                s.CreateObject("Main Camera").AddComponent<engine::Camera>();
            },
            "Lobby");
        e->Step();
        game::SettingsManager::Instance()->PressButtonOpenSettings();
        e->RunFrames(kOpeningFrames);
    }
    engine::GameObject& Row(const char* name) {
        engine::GameObject* rows = game::SettingsManager::Instance()->_Vis->FindChild("Rows");
        engine::GameObject* row = rows ? rows->FindChild(name) : nullptr;
        // Throwing names the missing row and fails that one test, where following a null pointer
        // could end the whole program.
        if (!row) throw std::logic_error(std::string("no row ") + name);
        return *row;
    }
    void Tap(engine::GameObject& obj) { testing_support::TapControl(*e, obj); }
    engine::GameObject& RateButton() { return *Row("FrameRate").FindChild("Button"); }
    engine::GameObject& MotionBox() { return *Row("ReduceMotion").FindChild("CheckBox"); }

    testing_support::TempDir dir{"cogwork-display"};
    std::unique_ptr<engine::Preferences> prefs;
    // Declared after the preferences and so destroyed before them, the same order that TearDown
    // follows.
    std::unique_ptr<engine::Engine> e;
};

TEST_F(DisplaySettingsTest, TheFrameRateButtonSwitchesBetweenSixtyAndThirtyAtOnceAndKeepsIt) {
    EXPECT_EQ(RateButton().GetComponent<engine::Label>()->text, "60 fps");
    Tap(RateButton());
    EXPECT_EQ(e->time().targetFrameRate, 30);
    EXPECT_EQ(RateButton().GetComponent<engine::Label>()->text, "30 fps");
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt(DisplaySettings::kFrameRateKey, 0), 30);
    prefs->Flush();  // as the frame loop does at the end of the frame
    // Everything in memory is rebuilt from the file, so the 30 seen next can only have come from
    // disk.
    Launch();
    EXPECT_EQ(DisplaySettings::TargetFrameRate(), 30);
    EXPECT_EQ(RateButton().GetComponent<engine::Label>()->text, "30 fps");
    Tap(RateButton());
    EXPECT_EQ(e->time().targetFrameRate, 60);
}

TEST_F(DisplaySettingsTest, LessMotionTicksItsBoxStoresItAndCutsTheCamerasBlends) {
    auto* box = MotionBox().GetComponent<game::CheckBox>();
    EXPECT_FALSE(box->ticked());
    Tap(MotionBox());
    EXPECT_TRUE(box->ticked());
    EXPECT_TRUE(DisplaySettings::ReduceMotion());
    // The camera already in the scene changes with the tap, without a relaunch, and the second tap
    // changes it back.
    EXPECT_TRUE(e->mainCamera()->cutBlends);
    Tap(MotionBox());
    EXPECT_FALSE(box->ticked());
    EXPECT_FALSE(e->mainCamera()->cutBlends);
}

// Only 30 is taken as stored. A value between the two rates, zero, a negative one and one above 60
// all give 60, so a strange save cannot set a strange frame target.
TEST_F(DisplaySettingsTest, AStoredRateOtherThanThirtyReadsAsSixty) {
    for (int stored : {45, 0, -30, 120}) {
        SCOPED_TRACE(stored);
        EncryptedPrefs::SetEncryptedInt(DisplaySettings::kFrameRateKey, stored);
        EXPECT_EQ(DisplaySettings::TargetFrameRate(), 60);
    }
}

}  // namespace
