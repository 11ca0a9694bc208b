// The start-up: which scene comes first, the load behind the slider, and what the social platform hears
// and makes the game do (time stopped while hidden, one activation per return).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/ScriptedSocialPlatform.h"
#include "engine/ui/Slider.h"
#include "game/app/InitApp.h"
#include "game/app/StartupScene.h"
#include "game/audio/DisplaySettings.h"
#include "game/economy/EncryptedPrefs.h"
#include "support/SharedContent.h"
#include "support/TempDir.h"

namespace {

using engine::ScriptedSocialPlatform;
using game::InitApp;

// The preferences and the social platform belong to the fixture and the engine to a single launch,
// so a test can start the game again and keep what was saved, as a real restart does.
class InitAppTest : public ::testing::Test {
protected:
    void SetUp() override { OpenPrefs(); }
    // The engine goes first because its components hold raw pointers to the preferences and the
    // platform. EncryptedPrefs is then unhooked before the preferences it was given are destroyed
    // with the fixture.
    void TearDown() override {
        e.reset();
        game::EncryptedPrefs::Unconfigure();
    }

    // Reads the save file into a new Preferences object and points EncryptedPrefs at it. Called
    // again within a test it acts as a restart: whatever was not saved is gone. Launch has to
    // follow before the next frame, since an engine still running holds a pointer to the old
    // object.
    void OpenPrefs() {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        prefs->Load();
        game::EncryptedPrefs::Configure(prefs.get(), "abcdefghijklmnop");
    }
    // A launch: a new engine whose battle and lobby are empty stand-ins, opening on the start-up.
    void Launch(bool fullStartup = false) {
        e.reset();
        e = std::make_unique<engine::Engine>();
        e->sceneLoader().Register("SampleScene", [](engine::Scene& s) { s.CreateObject("Battle"); });
        // Without this registration the loader knows no lobby, which is how a test makes it
        // missing.
        if (withLobby) e->sceneLoader().Register("Lobby", [](engine::Scene& s) { s.CreateObject("LobbyRoot"); });
        // The full start-up is built by the game's own code. The other has just a slider and an
        // InitApp wired by hand, which lets a test put its own load in through beginLoad.
        e->sceneLoader().Register("Startup", [this, fullStartup](engine::Scene& s) {
            if (fullStartup) {
                game::StartupScene::Build(s, testing_support::SharedContent(), &social, prefs.get());
                return;
            }
            auto& slider = s.CreateObject("Slider").AddComponent<engine::Slider>();
            auto& init = s.CreateObject("InitApp").AddComponent<InitApp>();
            init._LoadSlider = &slider;
            init._social = &social;
            init._prefs = prefs.get();
            init._BeginLoad = beginLoad;
        });
        e->LoadSceneNow("Startup");
    }
    // Steps until another scene is active, for at most 120 frames by default. If none comes, it
    // returns "Startup", so the caller's comparison fails with a readable name instead of the test
    // hanging.
    std::string RunUntilLoaded(int frames = 120) {
        for (int i = 0; i < frames && e->activeScene()->name() == "Startup"; ++i) e->Step();
        return e->activeScene()->name();
    }
    // Dereferences without a check, so this and Slider may be called only while the component
    // exists, after Launch.
    InitApp& Init() { return *e->FindObjectOfType<InitApp>(); }
    engine::Slider& Slider() { return *e->FindObjectOfType<engine::Slider>(); }

    testing_support::TempDir dir{"cogwork-initapp"};
    std::unique_ptr<engine::Preferences> prefs;
    ScriptedSocialPlatform social;
    // Copied into InitApp while the start-up scene is built, so it must be set before Launch. Left
    // empty, the scenes registered in Launch are loaded.
    std::function<std::shared_ptr<engine::AsyncOperation>(const std::string&)> beginLoad;
    bool withLobby = true;
    // Declared last and so destroyed first, ahead of the preferences and the platform its
    // components point to.
    std::unique_ptr<engine::Engine> e;
};

// An empty stored value means that the flag was never written, which is not the same as a stored
// 0.
struct LaunchCase {
    const char* name;
    std::optional<int> stored;
    const char* opens;
};

class FirstSceneTest : public InitAppTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(FirstSceneTest, OpensTheBattleOnlyWhileTheFlagSaysFirstLaunch) {
    if (GetParam().stored) prefs->SetInt("FirstLaunch", *GetParam().stored);
    Launch();
    EXPECT_EQ(RunUntilLoaded(), GetParam().opens);
    // A stored 1 becomes 0, an absent flag becomes 0, and other values stay, so 5 is still 5. The
    // default of -1 tells a flag that was not written from one written as 0.
    EXPECT_EQ(prefs->GetInt("FirstLaunch", -1), GetParam().stored.value_or(0) == 1 ? 0 : GetParam().stored.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(Flags, FirstSceneTest,
                         ::testing::Values(LaunchCase{"Absent", std::nullopt, "SampleScene"},
                                           LaunchCase{"One", 1, "SampleScene"}, LaunchCase{"Zero", 0, "Lobby"},
                                           LaunchCase{"Five", 5, "Lobby"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitAppTest, TheFirstLaunchStoresZeroAtOnceAndTheSecondOpensTheLobby) {
    Launch();
    e->Step();
    EXPECT_EQ(prefs->GetInt("FirstLaunch", -1), 0) << "stored before the battle has loaded";
    EXPECT_EQ(e->activeScene()->name(), "Startup");
    EXPECT_EQ(RunUntilLoaded(), "SampleScene");
    // Written to disk so that the second launch learns of the first from the file and not from
    // memory.
    ASSERT_TRUE(prefs->Save());
    OpenPrefs();
    Launch();
    EXPECT_EQ(RunUntilLoaded(), "Lobby");
}

// Searches the file's own text instead of asking Preferences, so a renamed key, a quoted number or
// an encrypted value would be noticed.
TEST_F(InitAppTest, TheFlagIsAPlainIntegerInTheSaveFile) {
    Launch();
    e->Step();
    ASSERT_TRUE(prefs->Save());
    std::ifstream in(dir / "prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("\"FirstLaunch\": 0"), std::string::npos) << text;
}

// The stored 0 asks for the lobby, which the loader does not know here; the start-up must still
// end in a scene that exists.
TEST_F(InitAppTest, AMissingLobbyFallsBackToTheBattle) {
    withLobby = false;
    prefs->SetInt("FirstLaunch", 0);
    Launch();
    EXPECT_EQ(RunUntilLoaded(), "SampleScene");
}

TEST_F(InitAppTest, TheRealStartUpSetsSixtyFramesAndShowsItsSliderFilling) {
    Launch(/*fullStartup=*/true);
    // Read before the first frame has run, so the rate has to be set while the scene loads.
    EXPECT_EQ(e->time().targetFrameRate, 60);
    e->RunFrames(5);
    EXPECT_EQ(Slider().value(), 1.0f) << "the stand-in battle is ready at once, so the slider is full";
    EXPECT_EQ(RunUntilLoaded(), "SampleScene");
    // The start-up scene has been left by now, so finding InitApp shows that it outlives the scene
    // it was created in.
    EXPECT_NE(e->FindObjectOfType<InitApp>(), nullptr) << "InitApp stays for the whole run";
}

// The stored 30 has to win over the 60 that the start-up sets when no choice is stored.
TEST_F(InitAppTest, APlayersChoiceOfThirtyFramesOutlivesTheStartUp) {
    game::EncryptedPrefs::SetEncryptedInt(game::DisplaySettings::kFrameRateKey, 30);
    Launch();
    EXPECT_EQ(e->time().targetFrameRate, 30);
}

// Replaces the load with an operation whose progress moves only when a test sets it, so the slider
// and the wait can be checked at chosen moments.
struct HeldLoad : InitAppTest {
    void SetUp() override {
        // The order matters: the base opens the preferences, beginLoad must be in place before
        // Launch copies it, and the one frame lets InitApp ask for its load.
        InitAppTest::SetUp();
        op = std::make_shared<engine::AsyncOperation>();
        beginLoad = [this](const std::string& name) {
            op->sceneName = name;
            return op;
        };
        Launch();
        e->Step();
    }
    std::shared_ptr<engine::AsyncOperation> op;
};

// The slider shows progress / 0.9, so 0.45 reads as 0.5 and a load at 0.9 fills it. Setting the
// progress back to 0 empties it again: the slider follows the load and does not hold its highest
// value.
TEST_F(HeldLoad, TheSliderShowsProgressOverNineTenths) {
    EXPECT_FALSE(op->allowSceneActivation) << "the scene waits to be allowed in";
    op->progress = 0.45f;
    e->Step();
    EXPECT_FLOAT_EQ(Slider().value(), 0.5f);
    op->progress = 0.0f;
    e->Step();
    EXPECT_FLOAT_EQ(Slider().value(), 0.0f);
}

// At sixty frames a second, half a second is 30 frames. After 1 + 25 frames the scene is still
// held back, and ten more pass the limit with some margin for rounding.
TEST_F(HeldLoad, ActivationIsAllowedHalfASecondAfterTheLoadIsReady) {
    op->progress = 0.9f;
    e->Step();
    EXPECT_FLOAT_EQ(Slider().value(), 1.0f);
    e->RunFrames(25);
    EXPECT_FALSE(op->allowSceneActivation);
    e->RunFrames(10);
    EXPECT_TRUE(op->allowSceneActivation);
}

TEST_F(InitAppTest, AnInitialisedPlatformHearsOneActivationAtStartAndNoNewInit) {
    // This call is the one that initCalls counts below; InitApp must find the platform ready and
    // add none of its own.
    social.Init({});
    Launch();
    e->Step();
    EXPECT_EQ(social.initCalls(), 1);
    EXPECT_EQ(social.activations(), 1);
}

TEST_F(InitAppTest, AnUninitialisedPlatformIsInitialisedAndThenHearsAnActivation) {
    // Leaves the initialisation pending until CompleteInit, so the test can see that no activation
    // is reported in between.
    social.holdInit = true;
    Launch();
    e->Step();
    EXPECT_EQ(social.initCalls(), 1);
    EXPECT_EQ(social.activations(), 0);
    social.CompleteInit();
    EXPECT_EQ(social.activations(), 1) << "reported from the completion, however late";
}

TEST_F(InitAppTest, AFailedInitIsNotRetriedUntilTheNextReturn) {
    social.outcome = ScriptedSocialPlatform::InitOutcome::Fail;
    Launch();
    e->RunFrames(10);
    EXPECT_EQ(social.initCalls(), 1);
    EXPECT_EQ(social.activations(), 0);
    // The platform would succeed from here on, yet nothing may try it before the game comes back:
    // pausing leaves the count at 1, and the return makes it 2 and reports a single activation.
    social.outcome = ScriptedSocialPlatform::InitOutcome::Succeed;
    e->SetApplicationPaused(true);
    EXPECT_EQ(social.initCalls(), 1) << "going away retries nothing";
    e->SetApplicationPaused(false);
    EXPECT_EQ(social.initCalls(), 2);
    EXPECT_EQ(social.activations(), 1);
}

TEST_F(InitAppTest, EachReturnToTheForegroundReportsOneActivation) {
    Launch();
    e->Step();
    // The start reports an activation of its own, so the returns are counted from there.
    int atStart = social.activations();
    for (int i = 1; i <= 3; ++i) {
        e->SetApplicationPaused(true);
        e->SetApplicationPaused(false);
        EXPECT_EQ(social.activations(), atStart + i);
    }
}

// The speed may be 0: a game that was already paused must still be paused when it is shown again.
struct VisibilityCase {
    const char* name;
    float speedBeforeHiding;
};

class VisibilityTest : public InitAppTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, HidingStopsTimeAndShowingRestoresTheSpeedInForceBefore) {
    Launch();
    e->Step();
    e->time().timeScale = GetParam().speedBeforeHiding;
    social.SetGameShown(false);
    EXPECT_EQ(e->time().timeScale, 0);
    double before = e->time().time;
    e->RunFrames(30);
    // Compared exactly, since a time scale of 0 adds nothing at all to the clock.
    EXPECT_EQ(e->time().time, before) << "no game time passes while hidden";
    // Hidden a second time while already hidden. If this call stored the current speed again, it
    // would store 0, and showing the game would leave it stopped.
    social.SetGameShown(false);
    EXPECT_EQ(e->time().timeScale, 0);
    social.SetGameShown(true);
    EXPECT_EQ(e->time().timeScale, GetParam().speedBeforeHiding);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VisibilityTest,
                         ::testing::Values(VisibilityCase{"Normal", 1}, VisibilityCase{"Double", 2},
                                           VisibilityCase{"Triple", 3}, VisibilityCase{"Paused", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The visibility events have to be heard even though the platform's initialisation failed; they
// may not depend on its success.
TEST_F(InitAppTest, HidingStopsTimeEvenWhenThePlatformFailedToStart) {
    social.outcome = ScriptedSocialPlatform::InitOutcome::Fail;
    Launch();
    e->Step();
    social.SetGameShown(false);
    EXPECT_EQ(e->time().timeScale, 0);
    social.SetGameShown(true);
    EXPECT_EQ(e->time().timeScale, 1);
}

}  // namespace
