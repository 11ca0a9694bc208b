/*
 * Builds the battle's speed and pause buttons, the pause panel and the back-key router, and ties
 * their presses to the clock, the panels and the game manager. The clock is made first, by its own
 * method; Build then makes the pause panel before the router, whose layers refer to it. The
 * callbacks hold references and raw pointers to these components, so the components must live as
 * long as a press can arrive. The router's layers run from the topmost down, and the caller can
 * add more through the returned struct.
 */
#include "game/scene/BattleControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/RatingPanel.h"
#include "game/audio/SettingsManager.h"
#include "game/level/BackKeyRouter.h"
#include "game/level/BattleClock.h"
#include "game/level/GameManager.h"
#include "game/level/HomeNotify.h"
#include "game/level/PausePanel.h"
#include "game/scene/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {

// Beside the settings button at the right end of the row under the top bar; the home button is at the left.
constexpr Vec2 kSpeedAt{440, 170};
constexpr Vec2 kPauseAt{550, 170};
constexpr Vec2 kButtonSize{96, 96};

void BuildPauseIcon(GameObject& button) {
    for (float x : {-13.0f, 13.0f}) {
        // The bars are 16 wide and stand 26 apart, which leaves a gap of 10 between them.
        auto& bar =
            UiKit::AddPanel(UiKit::Object(button, "Bar", {0.5f, 0.5f}, {x, 0}, {16, 48}), engine::Color::White(), 5);
        bar.raycastTarget = false;
    }
}

// The component sits on the canvas object while _Vis is the backdrop below it, so hiding the
// window does not switch off the component that has to show it again.
PausePanel& BuildPausePanel(engine::Scene& scene, HomeNotify& home) {
    GameObject& canvas = UiKit::ScreenCanvas(scene, "PauseCanvas", BattleControls::kPauseCanvasOrder);
    auto& pause = canvas.AddComponent<PausePanel>();
    pause._HomeNotify = &home;
    GameObject& backdrop = UiKit::ModalBackdrop(canvas, "PausePanel");
    GameObject& panel = UiKit::Object(backdrop, "Panel", {0, 0}, {360, 620}, {520, 560});
    UiKit::AddPanel(panel, UiKit::kPaper, 30);
    UiKit::AddLabel(UiKit::Object(panel, "Title", {0.5f, 0}, {0, 80}, {480, 80}), "Paused", 58, UiKit::kInk);
    struct Row {
        const char* name;
        const char* text;
        engine::Color color;
        void (PausePanel::*press)();
    };
    const Row rows[] = {{"Resume", "Resume", UiKit::kGreen, &PausePanel::PressButtonResume},
                        {"Settings", "Settings", UiKit::kBlue, &PausePanel::PressButtonSettings},
                        {"Home", "Home", UiKit::kRed, &PausePanel::PressButtonHome}};
    // The rows land at 190, 310 and 430; at 96 high they leave 24 between buttons.
    float y = 190;
    for (const Row& row : rows) {
        // The handler keeps a copy of the member pointer, because the rows array is gone once this
        // function returns.
        auto press = row.press;
        UiKit::AddButton(UiKit::Object(panel, row.name, {0.5f, 0}, {0, y}, {360, 96}), row.text, row.color)
            .onClick.Add([&pause, press] { (pause.*press)(); });
        y += 120;
    }
    backdrop.SetActive(false);
    pause._Vis = &backdrop;
    return pause;
}

BackKeyRouter& BuildBackKey(engine::Scene& scene, PausePanel& pause, HomeNotify& home, GameManager& gameManager) {
    auto& router = scene.CreateObject("BackKey").AddComponent<BackKeyRouter>();
    // The rating panel is looked up in the persistent scene at each query, so it need not exist
    // when the battle is built.
    engine::Scene* kept = &scene.engine().persistentScene();
    auto rating = [kept] { return kept->FindObjectOfType<RatingPanel>(true); };
    router._Layers = {
        // The rating panel sits above every other window.
        {[rating] {
             RatingPanel* panel = rating();
             return panel && panel->shown();
         },
         [rating] { rating()->PressButtonNotNow(); }},
        {[] {
             // The manager may be missing, so the test checks for null; the close action below
             // does not, and relies on this test having passed first.
             SettingsManager* settings = SettingsManager::Instance();
             return settings && settings->IsOpen();
         },
         [] { SettingsManager::Instance()->PressBack(); }},
        {[&home] { return home.IsShown(); }, [&home] { home.PressButtonCancel(); }},
        {[&pause] { return pause.IsShown(); }, [&pause] { pause.PressButtonResume(); }},
        {[&gameManager] { return gameManager._MessageNotify && gameManager._MessageNotify->activeSelf(); },
         [&gameManager] { gameManager.PressButtonCloseEmptyOfficeNotify(); }},
    };
    router._OpenWhenNoneOpen = [&pause] { pause.PressButtonPause(); };
    router._CanOpen = [&gameManager] { return !gameManager.IsLevelComplete(); };
    return router;
}

}  // namespace

BattleClock& BattleControls::BuildClock(engine::Scene& scene) {
    return scene.CreateObject("BattleClock").AddComponent<BattleClock>();
}

BattleControls::Built BattleControls::Build(engine::Scene& scene, BattleClock& clock, GameManager& gameManager,
                                            HomeNotify& home) {
    Built built;
    GameObject& canvas = UiKit::ScreenCanvas(scene, "ControlsCanvas", kButtonsCanvasOrder);
    built.buttons = &canvas;

    GameObject& speed = UiKit::Object(canvas, "SpeedButton", {0, 0}, kSpeedAt, kButtonSize);
    UiKit::AddButton(speed, BattleClock::SpeedText(clock.Speed()), UiKit::kBlue, 40).onClick.Add([&clock] {
        clock.PressButtonSpeed();
    });
    clock._TextSpeed = speed.GetComponent<engine::Label>();

    GameObject& pauseButton = UiKit::Object(canvas, "PauseButton", {0, 0}, kPauseAt, kButtonSize);
    UiKit::AddPanel(pauseButton, UiKit::kBlue, 24);
    BuildPauseIcon(pauseButton);
    built.pause = &BuildPausePanel(scene, home);
    // Copied for the handler, because a reference to the local struct would dangle after the
    // return.
    PausePanel* pause = built.pause;
    UiKit::MakePressable(pauseButton).onClick.Add([pause] { pause->PressButtonPause(); });

    built.back = &BuildBackKey(scene, *built.pause, home, gameManager);
    return built;
}

}  // namespace game
