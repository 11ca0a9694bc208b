/*
 * Checks how a sound decides whether a request starts a voice, is dropped, or only changes the one
 * playing. Each test builds a sound on a generated clip, sends requests, steps the engine at sixty
 * frames a second, and compares the manager's state with what the silent backend recorded. The
 * backend keeps two views: records grow with each operation, while active voices show what sounds
 * now. Frame counts are chosen to fall just before or just after a time limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundManager.h"
#include "support/TestScene.h"

namespace {

using engine::AudioRecordKind;
using game::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so `e` must stay declared before `scene`: the
    // loader needs a constructed engine.
    SoundManagerTest() : scene(testing_support::LoadScene(e, [](engine::Scene&) {})) {}

    // A sound whose clip lasts `seconds` at pitch 1 (sample rate 1000).
    SoundManager& MakeSound(double seconds = 0.25, float volume = 0.8f, bool loop = false) {
        // One channel at 1000 samples a second makes the length easy to read: 0.25 s gives 250
        // samples. The samples are a constant 0.5, since the tests look at records and voices, not
        // at the wave.
        auto clip = std::make_shared<const engine::AudioClip>(
            "clip", 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
        engine::GameObject& obj = scene.CreateObject("Sound_Test");
        obj.AddComponent<engine::AudioSource>(clip, volume, loop);
        return obj.AddComponent<SoundManager>();
    }
    // Counts by clip name over the whole test, so one-shots of earlier sounds stay in the total
    // even after their objects are destroyed.
    int OneShots() { return silent().CountRecords(AudioRecordKind::OneShot, "clip"); }
    engine::SilentAudioBackend& silent() { return *e.audio().silentBackend(); }

    engine::Engine e;
    engine::Scene& scene;
};

TEST_F(SoundManagerTest, APlainPlayOverlapsWhatAlreadyPlays) {
    SoundManager& sound = MakeSound();
    sound.PlaySound();
    sound.PlaySound();
    EXPECT_EQ(OneShots(), 2);
    EXPECT_EQ(silent().ActiveVoices().size(), 2u);
    EXPECT_FLOAT_EQ(sound.chatter(), 0);
}

// The second request comes in the same frame, while the first voice sounds, and is dropped rather
// than queued: the count is still 1 until a new request is made after the end.
TEST_F(SoundManagerTest, WaitEndPlaysOnlyWhenNothingOfTheSoundPlays) {
    SoundManager& sound = MakeSound();
    sound.PlaySound(true);
    sound.PlaySound(true);
    EXPECT_EQ(OneShots(), 1);
    e.RunFrames(16);  // the quarter second is over
    ASSERT_FALSE(sound.isPlaying());
    sound.PlaySound(true);
    EXPECT_EQ(OneShots(), 2);
}

// The lockout set by a chatter play also holds back plain plays, which is why the later calls pass
// no flag. Two frames leave it running; four make 0.067 s, past the 0.05 s limit.
TEST_F(SoundManagerTest, ABurstWithChatterPlaysOnceUntilTheLockoutRunsOut) {
    SoundManager& sound = MakeSound();
    for (int i = 0; i < 5; ++i) sound.PlaySound(false, true);
    EXPECT_EQ(OneShots(), 1);
    EXPECT_FLOAT_EQ(sound.chatter(), SoundManager::kChatterPlain);
    e.RunFrames(2);  // 0.033 s of 0.05
    sound.PlaySound();
    EXPECT_EQ(OneShots(), 1);
    e.RunFrames(2);
    sound.PlaySound();
    EXPECT_EQ(OneShots(), 2);
}

// The first request starts the voice and locks the sound, so the other three may not even change
// the pitch. Without the lockout the last one, 1.0, would win.
TEST_F(SoundManagerTest, FourPitchedRequestsInOneFramePlayOnceAtTheFirstPitch) {
    SoundManager& sound = MakeSound();
    for (float pitch : {0.7f, 0.8f, 0.9f, 1.0f}) sound.PlaySoundPitched(pitch);
    EXPECT_EQ(OneShots(), 1);
    EXPECT_FLOAT_EQ(sound.SoundPitch(), 0.7f);
    ASSERT_EQ(silent().ActiveVoices().size(), 1u);
    EXPECT_FLOAT_EQ(silent().ActiveVoices()[0].pitch, 0.7f);
}

// One step lasts about 0.017 s, longer than the pitched lockout, so the second request is
// accepted. It finds a voice playing and re-pitches it, leaving a Pitch record instead of another
// one-shot. Only once the voice has ended does a request start a new one.
TEST_F(SoundManagerTest, APitchedRequestWhileItPlaysOnlyChangesThePitch) {
    SoundManager& sound = MakeSound();
    sound.PlaySoundPitched(0.8f);
    e.Step();  // past the 0.005 s lockout, still playing
    sound.PlaySoundPitched(0.9f);
    EXPECT_EQ(OneShots(), 1);
    EXPECT_FLOAT_EQ(sound.SoundPitch(), 0.9f);
    EXPECT_EQ(silent().records.back().kind, AudioRecordKind::Pitch);
    e.RunFrames(30);  // 0.25 s / 0.8 has ended
    ASSERT_FALSE(sound.isPlaying());
    sound.PlaySoundPitched(0.75f);
    EXPECT_EQ(OneShots(), 2);
    EXPECT_FLOAT_EQ(silent().records.back().pitch, 0.75f);
}

TEST_F(SoundManagerTest, TheLockoutBelongsToTheSoundNotTheOperation) {
    struct Case {
        const char* label;
        void (*lock)(SoundManager&);
    };
    // Each way of locking leaves the pitch at 1, so a refused request for 0.7 can be told from an
    // accepted one.
    const Case cases[] = {
        {"pitched", [](SoundManager& s) { s.PlaySoundPitched(1); }},
        {"volume", [](SoundManager& s) { s.PlaySound(1.0f, 0.0f, 1.0f); }},
        {"chatter", [](SoundManager& s) { s.PlaySound(false, true); }},
    };
    for (const Case& c : cases) {
        SoundManager& sound = MakeSound();
        c.lock(sound);
        // Read again for each case because the records add up across the loop.
        int before = silent().CountRecords(AudioRecordKind::OneShot, "clip");
        sound.PlaySound();                  // same frame: locked out
        sound.PlaySound(0.5f, 0.0f, 1.0f);  // so is a volume play
        sound.PlaySoundPitched(0.7f);       // and a pitched one
        EXPECT_EQ(OneShots(), before) << c.label;
        EXPECT_FLOAT_EQ(sound.SoundPitch(), 1.0f) << c.label;
        // Destroying the sound and stepping once clears it away before the next case makes its
        // own.
        scene.Destroy(sound.gameObject());
        e.Step();
    }
}

// The arguments are volume, time in seconds and pitch. At pitch 1.2 the one-second clip would last
// about 0.83 s, so at 31 frames, 0.517 s, the voice can only be gone because its object was
// destroyed.
TEST_F(SoundManagerTest, AVolumePlaySetsVolumeAndPitchAndDestroysTheObjectAfterItsTime) {
    SoundManager& sound = MakeSound(1.0);
    engine::Ref<engine::GameObject> object(&sound.gameObject());
    sound.PlaySound(0.3f, 0.5f, 1.2f);
    ASSERT_EQ(OneShots(), 1);
    EXPECT_FLOAT_EQ(silent().records.back().volume, 0.3f);
    EXPECT_FLOAT_EQ(silent().records.back().pitch, 1.2f);
    EXPECT_FLOAT_EQ(sound.chatter(), SoundManager::kChatterVolume);
    e.RunFrames(29);  // 0.483 s
    ASSERT_TRUE(object);
    EXPECT_TRUE(sound.isPlaying());
    e.RunFrames(2);
    EXPECT_FALSE(object);
    EXPECT_TRUE(silent().ActiveVoices().empty());  // its voice went with it
}

// A time of zero means no destruction at all, not destruction at once; two seconds is well past
// the clip's quarter second.
TEST_F(SoundManagerTest, AVolumePlayWithoutATimeKeepsTheObject) {
    SoundManager& sound = MakeSound();
    engine::Ref<engine::GameObject> object(&sound.gameObject());
    sound.PlaySound(1.0f, 0.0f, 1.0f);
    e.RunFrames(120);
    EXPECT_TRUE(object);
}

// The clip must loop, as it is shorter than the 2.8 s watched. From 0.8 the level goes to 0.4 and
// then 0.2; nearing silence neither stops the voice nor ends the fade.
TEST_F(SoundManagerTest, FadeOutHalvesRoughlyEveryOnePointFourSecondsAndKeepsPlaying) {
    SoundManager& sound = MakeSound(1.0, 0.8f, true);
    sound.PlaySoundLoop();
    sound.PlayFadeOut();
    EXPECT_TRUE(sound.fading());
    e.RunFrames(84);  // 1.4 s
    EXPECT_NEAR(sound.Volume(), 0.4f, 0.02f);
    e.RunFrames(84);
    EXPECT_NEAR(sound.Volume(), 0.2f, 0.02f);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_TRUE(sound.fading());
    // Every frame's level reached the playing voice.
    EXPECT_NEAR(silent().ActiveVoices()[0].gain, sound.Volume(), 1e-6);
}

// The distance to the authored volume is what halves: 0.6, then 0.3, then 0.15 after 168 frames,
// which leaves the level at 0.45. It must rise on every frame yet stay below 0.6.
TEST_F(SoundManagerTest, FadeInStartsTheLoopFromSilenceAndRisesTowardsTheAuthoredVolume) {
    SoundManager& sound = MakeSound(1.0, 0.6f, true);
    sound.PlayFadeIn();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::Play, "clip"), 1);
    EXPECT_FLOAT_EQ(sound.Volume(), 0);
    float last = 0;
    for (int i = 0; i < 168; ++i) {
        e.Step();
        ASSERT_GT(sound.Volume(), last);
        last = sound.Volume();
    }
    EXPECT_NEAR(sound.Volume(), 0.6f * 0.75f, 0.02f);  // two halvings of the distance
    EXPECT_LT(sound.Volume(), 0.6f);
}

TEST_F(SoundManagerTest, LoopRestartsStopEndsEverythingAndSetPitchReachesTheNextPlay) {
    SoundManager& sound = MakeSound(0.25, 0.8f, true);
    sound.PlaySoundLoop();
    sound.PlaySound();
    sound.PlaySoundLoop();
    // The second loop request replaced the first loop's voice, while the one-shot overlaps it.
    EXPECT_EQ(silent().ActiveVoices().size(), 2u);  // one loop, one one-shot
    // A full second outlasts the quarter-second one-shot, so what still plays is the loop.
    e.RunFrames(60);
    EXPECT_TRUE(sound.isPlaying());
    sound.StopSound();
    EXPECT_FALSE(sound.isPlaying());
    sound.SetPitch(1.5f);
    sound.PlaySoundLoop();
    EXPECT_FLOAT_EQ(silent().ActiveVoices()[0].pitch, 1.5f);
}

// With no AudioSource on the object, requests must leave no record in the backend, and the volume
// reads as zero.
TEST_F(SoundManagerTest, WithoutASourceEveryRequestIsIgnored) {
    auto& sound = scene.CreateObject("Sound_Empty").AddComponent<SoundManager>();
    sound.PlaySound();
    sound.PlaySoundPitched(0.8f);
    sound.PlaySound(1.0f, 0.0f, 1.0f);
    sound.PlaySoundLoop();
    sound.PlayFadeIn();
    e.RunFrames(3);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.Volume(), 0);
    EXPECT_TRUE(silent().records.empty());
}

}  // namespace
