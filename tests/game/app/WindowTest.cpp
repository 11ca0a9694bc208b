// Opening and closing a panel: the panel, its cover, what it stands in for, its opening and its sounds.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "game/app/DestrAfterTime.h"
#include "game/app/Window.h"
#include "support/TestScene.h"

namespace {

using game::Window;

// Each test starts from the closed state: panel and cover hidden, the buttons left visible. The
// engine is declared first because members are initialised in order, and the scene and its objects
// are references that need it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.AddComponent<engine::Animator>().SetController(Window::PopController());
        window.Anim = panel.GetComponent<engine::Animator>();
        window.FadeObj = &fade;
        window.HidedObjects = {&buttons};
        panel.SetActive(false);
        fade.SetActive(false);
        e.Step();
    }
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& panel = scene.CreateObject("Panel");
    engine::GameObject& fade = scene.CreateObject("Fade");
    engine::GameObject& buttons = scene.CreateObject("Buttons");
    Window& window = scene.CreateObject("Window").AddComponent<Window>();
};

TEST_F(WindowTest, ShowingOpensThePanelWithItsCoverAndHidesWhatItStandsFor) {
    window.ShowWindow();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(fade.activeSelf());
    EXPECT_FALSE(buttons.activeSelf());
    EXPECT_TRUE(window.Anim->GetBool("show"));
    // The scale is read after one frame, while the opening is still running; the next 20 frames
    // let it finish at exactly full size.
    e.Step();
    EXPECT_LT(panel.transform().localScale().x, 1.0f) << "it grows into place";
    e.RunFrames(20);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(WindowTest, HidingPutsEverythingBackAndTheNextOpeningPlaysAgain) {
    window.ShowWindow();
    e.RunFrames(20);
    window.HideWindow();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(fade.activeSelf());
    EXPECT_TRUE(buttons.activeSelf());
    EXPECT_FALSE(window.Anim->GetBool("show"));
    // A second opening must start small again. A panel still at scale 1 from the first opening
    // would fail the last check.
    window.ShowWindow();
    e.Step();
    EXPECT_LT(panel.transform().localScale().x, 1.0f);
}

TEST_F(WindowTest, AWindowWhoseCoverIsGoneStillOpens) {
    // SetUp pointed FadeObj at this object, so the window now opens with a target that has been
    // destroyed. The fade reference must not be used after the step.
    scene.Destroy(fade);
    e.Step();
    window.ShowWindow();
    EXPECT_TRUE(panel.activeSelf());
}

TEST(DestrAfterTime, RemovesItsObjectAfterItsTimeOfGameTime) {
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& effect = scene.CreateObject("Effect");
    effect.AddComponent<game::DestrAfterTime>()._DestrTime = 0.5f;
    // The Ref can be asked whether the object still exists, which the plain reference cannot once
    // the object is destroyed.
    engine::Ref<engine::GameObject> ref = &effect;
    e.RunFrames(25);
    EXPECT_TRUE(ref.Get());
    e.RunFrames(10);
    EXPECT_FALSE(ref.Get());
}

}  // namespace
