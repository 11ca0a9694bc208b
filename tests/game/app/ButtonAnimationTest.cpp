// The press squeeze (only where a scene has sounds) and the start button's pulse.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/app/ButtonAttention.h"
#include "game/app/ButtonPressAnim.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"
#include "support/TestScene.h"

namespace {

using game::ButtonAttention;
using game::ButtonPressAnim;

// A bare scene has no sounds; a test that wants them calls AddSoundDirector before its first Step.
class ButtonAnimationTest : public ::testing::Test {
protected:
    engine::GameObject& Button() {
        engine::GameObject& obj = scene.CreateObject("Button");
        obj.AddComponent<engine::RectTransform>();
        return obj;
    }
    // The clip's name, "press", is what PressSounds looks for, so the two must change together.
    void AddSoundDirector() {
        engine::GameObject& sounds = scene.CreateObject("Sounds");
        auto clip = std::make_shared<const engine::AudioClip>("press", 1000, 1, std::vector<float>(100, 0.5f));
        engine::GameObject& press = sounds.CreateChild("Sound_PressButton");
        press.AddComponent<engine::AudioSource>(clip);
        press.AddComponent<game::SoundManager>();
        sounds.AddComponent<game::SoundDirector>();
    }
    // The silent backend records plays instead of sounding them, which makes a click countable.
    int PressSounds() { return e.audio().silentBackend()->CountRecords(engine::AudioRecordKind::OneShot, "press"); }

    engine::Engine e;
    // Initialised from the engine, so it has to stay declared after it.
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
};

TEST_F(ButtonAnimationTest, APressWithoutASoundDirectorDoesNothingAtAll) {
    engine::GameObject& button = Button();
    auto& press = button.AddComponent<ButtonPressAnim>();
    // Gives the component a frame in the scene before it is pressed.
    e.Step();
    press.Press();
    // Checked before another frame passes, so a tween that starts and ends quickly could not slip
    // by.
    EXPECT_FALSE(e.tweens().IsTweening(&button.transform()));
    e.Step();
    EXPECT_EQ(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(e.audio().silentBackend()->records.size(), 0u);
}

TEST_F(ButtonAnimationTest, APressSqueezesTheButtonAndClicksThenComesBackToItsSize) {
    AddSoundDirector();
    engine::GameObject& button = Button();
    auto& press = button.AddComponent<ButtonPressAnim>();
    e.Step();
    press.Press();
    EXPECT_EQ(PressSounds(), 1);
    e.RunFrames(2);
    EXPECT_LT(button.transform().localScale().x, 1.0f) << "squeezed inwards";
    // Twelve frames after the press, 0.2 s in all, the squeeze must be over and the tween gone.
    e.RunFrames(10);
    EXPECT_FALSE(e.tweens().IsTweening(&button.transform()));
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

// The pulse is relative to the button's own scale, here 2: it peaks at 2.2 after 18 frames and is
// back after 36.
TEST_F(ButtonAnimationTest, ThePulseGrowsTheButtonAndStopsAtItsSizeWhenSwitchedOff) {
    engine::GameObject& button = Button();
    button.transform().SetLocalScale({2, 2, 1});
    auto& attention = button.AddComponent<ButtonAttention>();
    e.RunFrames(18);  // 0.3 s: the top of the pulse
    EXPECT_NEAR(button.transform().localScale().x, 2.2f, 0.01f);
    e.RunFrames(18);
    EXPECT_NEAR(button.transform().localScale().x, 2.0f, 0.01f) << "and back, for ever";
    // Nine more frames stop in the middle of the growth, so switching off has to put the size back
    // itself; the exact comparison with 2 depends on that.
    e.RunFrames(9);
    attention.SetEnabled(false);
    EXPECT_FALSE(attention.pulsing());
    EXPECT_EQ(button.transform().localScale().x, 2.0f);
    attention.SetEnabled(true);
    EXPECT_TRUE(attention.pulsing());
}

}  // namespace
