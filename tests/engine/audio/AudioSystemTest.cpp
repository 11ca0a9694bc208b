/*
 * Tests how AudioSource requests pass through the engine's AudioSystem to a backend, using the
 * silent one a headless engine gets. That backend logs requests in records and keeps a list of
 * active voices, and the voices run out as the engine steps frames, so timing is counted in frames
 * of 1/60 s and needs no sound device. The tests cover voice life, activation, group gain, and the
 * limits on pitch and volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/Engine.h"
#include "support/TestScene.h"

namespace {

using engine::AudioRecordKind;
using engine::AudioSource;

// A quarter second at 1000 Hz: 15 frames of 1/60 s at pitch 1.
std::shared_ptr<const engine::AudioClip> QuarterSecondClip(const std::string& name = "beep") {
    return std::make_shared<const engine::AudioClip>(name, 1000, 1, std::vector<float>(250, 0.5f));
}

// Gives each test its own engine with an empty scene. The engine is declared before the scene
// reference because the constructor loads the scene into it, and members are built in declaration
// order.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() : scene(testing_support::LoadScene(e, [](engine::Scene&) {})) {}

    AudioSource& MakeSource(const std::string& group = "Sound", bool loop = false) {
        return scene.CreateObject("source").AddComponent<AudioSource>(QuarterSecondClip(), 0.8f, loop, group);
    }
    // Dereferences without a check, so it holds only while the engine runs on the silent backend;
    // the first test asserts that.
    engine::SilentAudioBackend& silent() { return *e.audio().silentBackend(); }

    engine::Engine e;
    engine::Scene& scene;
};

TEST_F(AudioSystemTest, HeadlessEngineRecordsEveryRequestWithItsSettings) {
    ASSERT_NE(e.audio().silentBackend(), nullptr);
    AudioSource& source = MakeSource();
    // Set before anything plays, yet it is still logged as a record of its own and then carried by
    // the one-shot that follows.
    source.SetPitch(1.5f);
    source.PlayOneShot();
    source.SetVolume(0.25f);
    source.Play();
    source.Stop();
    const auto& r = silent().records;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].kind, AudioRecordKind::Pitch);
    EXPECT_EQ(r[1].kind, AudioRecordKind::OneShot);
    EXPECT_EQ(r[1].clipName, "beep");
    EXPECT_EQ(r[1].sourceId, source.Id());
    EXPECT_FLOAT_EQ(r[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(r[1].volume, 0.8f);
    EXPECT_EQ(r[2].kind, AudioRecordKind::Volume);
    EXPECT_FLOAT_EQ(r[2].volume, 0.25f);
    EXPECT_EQ(r[3].kind, AudioRecordKind::Play);
    EXPECT_EQ(r[4].kind, AudioRecordKind::Stop);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, OneShotsOverlapAndEachLastsItsClipOverThePitch) {
    AudioSource& source = MakeSource();
    source.PlayOneShot();
    source.PlayOneShot();
    EXPECT_EQ(silent().ActiveVoices().size(), 2u);
    e.RunFrames(14);  // 0.233 s of 0.25
    EXPECT_TRUE(source.isPlaying());
    // Sixteen frames make 0.267 s, past the clip's 0.25 s, so both one-shots have ended.
    e.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());

    source.SetPitch(2.0f);  // 0.125 s: 7.5 frames
    source.PlayOneShot();
    e.RunFrames(7);
    EXPECT_TRUE(source.isPlaying());
    e.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, PlayRestartsTheContinuousVoiceAndALoopNeverEnds) {
    AudioSource& source = MakeSource("Sound", true);
    source.Play();
    // The second Play replaces the first voice instead of adding one: two Play records, but a
    // single active voice.
    source.Play();
    ASSERT_EQ(silent().ActiveVoices().size(), 1u);
    EXPECT_TRUE(silent().ActiveVoices()[0].loop);
    // Two seconds, eight times the clip's length, so a voice that did not loop would be long gone.
    e.RunFrames(120);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::Play, "beep"), 2);
    EXPECT_TRUE(silent().records.back().loop);
}

TEST_F(AudioSystemTest, StopEndsOneShotsAndTheContinuousVoice) {
    AudioSource& source = MakeSource("Sound", true);
    source.Play();
    source.PlayOneShot();
    source.Stop();
    EXPECT_TRUE(silent().ActiveVoices().empty());
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, HiddenOrDisabledSourcesDoNotPlayAndHidingStopsThem) {
    AudioSource& source = MakeSource("Sound", true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_TRUE(silent().ActiveVoices().empty());
    EXPECT_EQ(silent().records.back().kind, AudioRecordKind::Stop);
    source.PlayOneShot();
    EXPECT_TRUE(silent().ActiveVoices().empty());
    // The object is shown again first, so that the disabled component alone is what keeps the next
    // Play silent.
    source.gameObject().SetActive(true);
    source.SetEnabled(false);
    source.Play();
    EXPECT_TRUE(silent().ActiveVoices().empty());
}

TEST_F(AudioSystemTest, DestroyingTheObjectStopsItsVoices) {
    AudioSource& source = MakeSource("Sound", true);
    source.Play();
    scene.Destroy(source.gameObject());
    // The voices are checked after a full frame, by which time the destruction must have taken
    // effect.
    e.Step();
    EXPECT_TRUE(silent().ActiveVoices().empty());
}

TEST_F(AudioSystemTest, APlayOnAwakeSourceStartsWhenItWakes) {
    auto& source =
        scene.CreateObject("music").AddComponent<AudioSource>(QuarterSecondClip("music"), 1.0f, true, "Music", true);
    // No frame is stepped before this check: adding the component to an active object is enough to
    // wake it and start the voice.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::Play, "music"), 1);
}

TEST_F(AudioSystemTest, MixerGroupGainReachesPlayingVoicesOfThatGroupOnly) {
    AudioSource& music = MakeSource("Music", true);
    AudioSource& effect = MakeSource("Sound", true);
    music.Play();
    effect.Play();
    ASSERT_TRUE(e.audio().SetFloat("MusicVolume", -80));
    // Voices are listed in the order they started, music first. Each gain is the source's volume
    // times its group's gain: 0.8 × 0 for music, 0.8 × 1 for the effect.
    auto voices = silent().ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.0f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.8f);
    // New voices start at the group's gain as well.
    e.audio().SetFloat("SoundVolume", -6.0206f);
    effect.PlayOneShot();
    // 0.8 × 0.5, since -6.0206 dB halves the amplitude.
    EXPECT_NEAR(silent().ActiveVoices().back().gain, 0.4f, 1e-4);
    // A volume set while the group is muted must not make the voice audible, but it must be kept:
    // 0.5 × 0 now, and 0.5 × 1 once the group is back at 0 dB.
    music.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(silent().ActiveVoices()[0].gain, 0.0f);
    e.audio().SetFloat("MusicVolume", 0);
    EXPECT_FLOAT_EQ(silent().ActiveVoices()[0].gain, 0.5f);
}

TEST_F(AudioSystemTest, PitchIsClampedAndRoundedForPlayback) {
    struct Case {
        float pitch;
        float played;
    };
    // Playback pitch is rounded to hundredths and held between 0.1 and 3, so zero and negative
    // pitches become 0.1. NaN has no nearest limit and falls back to normal speed.
    for (Case c : {Case{1.0f, 1.0f}, Case{0.733f, 0.73f}, Case{0.0f, 0.1f}, Case{-2.0f, 0.1f}, Case{9.0f, 3.0f},
                   Case{std::nanf(""), 1.0f}})
        EXPECT_FLOAT_EQ(engine::AudioSystem::PlaybackPitch(c.pitch), c.played) << c.pitch;
}

TEST_F(AudioSystemTest, NonFiniteVolumeAndPitchRequestsAreIgnored) {
    AudioSource& source = MakeSource();
    source.SetVolume(std::nanf(""));
    source.SetPitch(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(source.volume(), 0.8f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.0f);
    // A finite value out of range is clamped and logged, unlike the two requests above, which
    // leave no record.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    ASSERT_EQ(silent().records.size(), 1u);  // only the clamped volume
    EXPECT_EQ(silent().records[0].kind, AudioRecordKind::Volume);
}

}  // namespace

// Headless runs only record: a voice needs its clip's length, never its samples.
TEST_F(AudioSystemTest, TheSilentBackendPlaysALazyClipWithoutRenderingIt) {
    int renders = 0;
    // The frame count given up front, 250 at 1000 Hz, is what lets the backend time the voice
    // without calling the function.
    auto lazy = std::make_shared<const engine::AudioClip>("lazy", 1000, 250, [&renders] {
        ++renders;
        return std::vector<float>(250, 0.5f);
    });
    auto& source = scene.CreateObject("source").AddComponent<AudioSource>(lazy, 1.0f, false, "Sound");
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    e.RunFrames(16);
    EXPECT_FALSE(source.isPlaying()) << "a quarter second has passed";
    EXPECT_EQ(renders, 0);
}
