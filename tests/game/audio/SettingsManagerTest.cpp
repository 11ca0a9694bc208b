// The settings window and its switches: what they do to the mixer at once, what is stored and when, the
// one instance for the run, and the buttons of the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/app/Window.h"
#include "game/audio/CheckBox.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/scene/SettingsWindowBuilder.h"
#include "support/SharedContent.h"
#include "support/TapControl.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

using game::EncryptedPrefs;
using game::SettingsManager;

// Runs a SettingsManager inside a real engine and compares its own state with the mixer parameters
// and the encrypted values in the preferences. Launch stands for starting the program: it drops
// the engine and rereads prefs.json from the test's temporary folder, so what survives it came
// from disk. OpenScene alone stands for a change of scene within one run, where engine and
// preferences stay. Tests call the Press methods directly, or use Tap on an object found by Child
// to go through the pointer.
constexpr const char* kKey = "abcdefghijklmnop";
// The window grows into place over a few frames; presses land where it settles.
constexpr int kOpeningFrames = 20;

class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    // The engine goes first, while the preferences are still configured for whatever its scene
    // does on the way out. Unconfigure then drops the raw pointer before prefs itself is
    // destroyed.
    void TearDown() override {
        e.reset();
        EncryptedPrefs::Unconfigure();
    }

    // A fresh run: the save file read from disk, a new engine, a first scene with the settings window.
    SettingsManager& Launch(const std::string& sceneName = "Lobby") {
        // Same order as in TearDown. No save happens here, so a test that wants a value to outlast
        // the launch has to get it to disk beforehand.
        e.reset();
        EncryptedPrefs::Unconfigure();
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        EncryptedPrefs::Configure(prefs.get(), kKey);
        e = std::make_unique<engine::Engine>();
        OpenScene(sceneName);
        return Settings();
    }
    void OpenScene(const std::string& name) {
        testing_support::LoadScene(
            *e, [](engine::Scene& s) { game::SettingsWindowBuilder::Build(s, testing_support::SharedContent()); },
            name);
        e->Step();
    }
    // Looked up on each call because Launch destroys the instance along with its engine; a
    // reference taken before a Launch must not be used after it.
    SettingsManager& Settings() {
        SettingsManager* s = SettingsManager::Instance();
        if (!s) throw std::logic_error("no settings instance");
        return *s;
    }
    float Db(const char* parameter) {
        // A value no test expects: if GetFloat leaves db untouched, the comparison with 0 or -80
        // fails instead of passing by chance.
        float db = 1234;
        e->audio().GetFloat(parameter, db);
        return db;
    }
    // Presses the centre of an interface object through the pointer, as a player does.
    void Tap(engine::GameObject& obj) { testing_support::TapControl(*e, obj); }
    // Walks down from the settings object one name at a time: "SettingsWindow/Save" looks up
    // "SettingsWindow", then "Save" inside it. A missing step throws with the whole path.
    engine::GameObject& Child(const char* path) {
        engine::GameObject* obj = &Settings().gameObject();
        std::string rest = path;
        while (!rest.empty()) {
            auto slash = rest.find('/');
            obj = obj->FindChild(rest.substr(0, slash));
            if (!obj) throw std::logic_error(std::string("no object ") + path);
            // The last name has no slash after it. Without the npos case, slash + 1 would wrap to
            // 0 and the same name would be looked up again beneath itself.
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return *obj;
    }

    // Members are destroyed in reverse order, so the folder outlives the preferences that have
    // their file in it.
    testing_support::TempDir dir{"cogwork-settings"};
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::Engine> e;
};

// The temporary folder holds no save yet, so these are the defaults. In the mixer 0 stands for a
// switch that is on and -80 for one that is off.
TEST_F(SettingsManagerTest, TheFirstLaunchHasMusicAndSoundOnWithBothTicksShown) {
    SettingsManager& s = Settings();
    EXPECT_TRUE(s.music());
    EXPECT_TRUE(s.sound());
    EXPECT_EQ(Db("MusicVolume"), 0);
    EXPECT_EQ(Db("SoundVolume"), 0);
    EXPECT_TRUE(s._CheckBoxMusic->ticked());
    EXPECT_TRUE(s._CheckBoxSound->ticked());
    EXPECT_FALSE(s.windowShown());
    EXPECT_FALSE(prefs->HasKey("MusicSettings")) << "nothing is stored before a save";
}

TEST_F(SettingsManagerTest, MusicSwitchedOffAndTheWindowClosedIsStoredAndTheNextLaunchStartsSilent) {
    Settings().PressButtonOpenSettings();
    Settings().PressCheckBoxMusic();
    EXPECT_EQ(Db("MusicVolume"), -80) << "the mixer changes at once";
    // The 1 was stored by opening the window, which saves both switches as they were before the
    // press. Had nothing been stored, the fallback -1 would come back.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("MusicSettings", -1), 1) << "stored only at the next save";
    Settings().PressButtonSave();
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("MusicSettings", -1), 0);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("SoundSettings", -1), 1);

    SettingsManager& next = Launch();
    EXPECT_FALSE(next.music());
    EXPECT_EQ(Db("MusicVolume"), -80);
    EXPECT_EQ(Db("SoundVolume"), 0);
    EXPECT_FALSE(next._CheckBoxMusic->ticked());
}

// The window stays closed on purpose: opening it would store the settings. With nothing on file,
// the next launch falls back to on.
TEST_F(SettingsManagerTest, MusicSwitchedOffWithoutASaveIsOnAgainNextLaunch) {
    Settings().PressCheckBoxMusic();
    EXPECT_EQ(Db("MusicVolume"), -80);
    SettingsManager& next = Launch();
    EXPECT_TRUE(next.music());
    EXPECT_EQ(Db("MusicVolume"), 0);
}

TEST_F(SettingsManagerTest, AStoredValueOtherThanOneReadsAsOff) {
    EncryptedPrefs::SetEncryptedInt("SoundSettings", 7);
    // Launch reads the file into a new Preferences object, so the 7 has to be written out first.
    prefs->Save();
    EXPECT_FALSE(Launch().sound());
    EXPECT_EQ(Db("SoundVolume"), -80);
}

TEST_F(SettingsManagerTest, TheSwitchesReachTheSourcesOfTheirGroupsAtOnce) {
    engine::Scene& scene = *e->activeScene();
    auto clip = std::make_shared<const engine::AudioClip>("tone", 1000, 1, std::vector<float>(250, 0.5f));
    // Different volumes in different groups, so a switch that reached the wrong group or changed a
    // source's own volume would show.
    auto& music = scene.CreateObject("Music").AddComponent<engine::AudioSource>(clip, 0.4f, true, "Music");
    auto& effect = scene.CreateObject("Effect").AddComponent<engine::AudioSource>(clip, 1.0f, false, "Sound");
    EXPECT_FLOAT_EQ(e->audio().EffectiveGain(music), 0.4f);
    Settings().PressCheckBoxMusic();
    // Exactly 0 is expected, so -80 has to count as full silence: the plain decibel formula gives
    // 10^(-80/20) = 0.0001, and 0.4 times that is not 0.
    EXPECT_EQ(e->audio().EffectiveGain(music), 0.0f);
    EXPECT_FLOAT_EQ(e->audio().EffectiveGain(effect), 1.0f);
    Settings().PressCheckBoxSound();
    EXPECT_EQ(e->audio().EffectiveGain(effect), 0.0f);
    Settings().PressCheckBoxMusic();
    EXPECT_FLOAT_EQ(e->audio().EffectiveGain(music), 0.4f);
}

TEST_F(SettingsManagerTest, ASecondInstanceInANewSceneDestroysItselfAndTheFirstKeepsItsSwitches) {
    SettingsManager* first = &Settings();
    first->PressCheckBoxSound();
    // The builder runs again for the new scene and makes a second SettingsManager, while the first
    // outlives the scene it was built in.
    OpenScene("SampleScene");
    EXPECT_EQ(SettingsManager::Instance(), first);
    EXPECT_FALSE(first->sound());
    // The sound switch was never saved, so a copy applying its own settings would put this back to
    // 0.
    EXPECT_EQ(Db("SoundVolume"), -80) << "the copy must not touch the mixer";
    EXPECT_EQ(e->FindObjectsOfType<SettingsManager>(true).size(), 1u);
}

// Goes through the pointer, so the link from each box and button to its handler is covered as well
// as the handler.
TEST_F(SettingsManagerTest, TheTicksFollowPressesOfTheBoxesThemselves) {
    Settings().PressButtonOpenSettings();
    e->RunFrames(kOpeningFrames);
    Tap(Child("SettingsWindow/Rows/Music/CheckBox"));
    EXPECT_FALSE(Settings().music());
    EXPECT_FALSE(Settings()._CheckBoxMusic->ticked());
    Tap(Child("SettingsWindow/Rows/Music/CheckBox"));
    EXPECT_TRUE(Settings().music());
    Tap(Child("SettingsWindow/Save"));
    EXPECT_FALSE(Settings().windowShown());
}

struct HomeCase {
    const char* scene;
    bool homeShown;
};

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SettingsHomeButtonTest : public SettingsManagerTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(SettingsHomeButtonTest, TheHomeButtonShowsOnlyInTheBattle) {
    // SetUp has already launched in the Lobby, so this is the instance carried over from there,
    // and its home button has to follow the current scene.
    OpenScene(GetParam().scene);
    Settings().PressButtonOpenSettings();
    EXPECT_TRUE(Settings().windowShown());
    EXPECT_EQ(Settings()._Home->activeSelf(), GetParam().homeShown);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("MusicSettings", -1), 1) << "opening the window saves";
}

// The scene name becomes the end of the test's name, so scenes must differ and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SettingsHomeButtonTest,
                         ::testing::Values(HomeCase{"SampleScene", true}, HomeCase{"Lobby", false},
                                           HomeCase{"Startup", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SettingsManagerTest, TheHomeButtonSavesClosesAndAsksTheBattle) {
    OpenScene("SampleScene");
    int asked = 0;
    auto sub = Settings().HomeRequestedEvent.Subscribe([&] { ++asked; });
    Settings().PressButtonOpenSettings();
    Settings().PressCheckBoxMusic();
    Settings().PressButtonHome();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Settings().windowShown());
    // Opening the window stored 1 before the switch was pressed, so the 0 can only come from the
    // home button's save.
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("MusicSettings", -1), 0);
}

TEST_F(SettingsManagerTest, TermsAndPrivacyShowTheirOwnTextInAPanelThatScrolls) {
    Settings().PressButtonOpenSettings();
    Settings().PressButtonTOS();
    e->Step();
    ASSERT_TRUE(Settings()._InfoWindow->shown());
    EXPECT_FALSE(Settings().windowShown()) << "the settings panel steps aside";
    EXPECT_EQ(Settings()._InfoTitle->text, "Terms of use");
    std::string terms = Settings()._InfoBody->text;
    EXPECT_NE(terms.find("no value outside the game"), std::string::npos);

    engine::ScrollRect& scroll = *Settings()._InfoScroll;
    ASSERT_GT(scroll.maxOffset(), 0) << "the text is longer than its panel";
    engine::Rect view = scroll.GetComponent<engine::RectTransform>()->CanvasRect();
    // Canvas y grows downward, so this is 20 above the lower edge, leaving room to drag upward.
    engine::Vec2 at{view.x + view.w / 2, view.y + view.h - 20};
    // Press, move and release get a frame each, so the scroll area sees a drag over time.
    e->pointer().QueuePress(at);
    e->Step();
    e->pointer().QueueMove({at.x, at.y - 300});
    e->Step();
    e->pointer().QueueRelease({at.x, at.y - 300});
    e->Step();
    // Content follows the pointer one to one until the text ends: a drag of 300 gives 300, or 180
    // if maxOffset were 180.
    EXPECT_FLOAT_EQ(scroll.offset(), std::min(300.0f, scroll.maxOffset()));

    Settings().PressButtonCloseInfo();
    EXPECT_TRUE(Settings().windowShown()) << "closing the text brings the settings back";
    Settings().PressButtonPrivacy();
    EXPECT_EQ(Settings()._InfoTitle->text, "Privacy");
    EXPECT_EQ(scroll.offset(), 0) << "a new text starts at its top";
    EXPECT_NE(Settings()._InfoBody->text.find("stays on the device"), std::string::npos);
}

TEST_F(SettingsManagerTest, AddedRowsGrowThePanelAndKeepTheButtonsBelowThem) {
    auto& panel = *Settings()._Vis->GetComponent<engine::RectTransform>();
    float before = panel.size.y;
    int pressed = 0;
    game::SettingsWindowBuilder::AddSwitchRow(Settings(), testing_support::SharedContent(), "Motion", "Less motion",
                                              [&] { ++pressed; });
    EXPECT_FLOAT_EQ(panel.size.y, before + game::SettingsWindowBuilder::kRowPitch);
    Settings().PressButtonOpenSettings();
    e->RunFrames(kOpeningFrames);
    Tap(Child("SettingsWindow/Rows/Motion/CheckBox"));
    EXPECT_EQ(pressed, 1);
    // Both rectangles are read after the opening has finished, so they are measured at the same,
    // final size. The row's lower edge must lie above the top of the terms button.
    engine::Rect row = Child("SettingsWindow/Rows/Motion").GetComponent<engine::RectTransform>()->CanvasRect();
    engine::Rect terms = Child("SettingsWindow/Terms").GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_LT(row.y + row.h, terms.y);
}

}  // namespace
