/*
 * Tests the mixer's volume parameters, set in decibels, and the linear group gains that follow
 * from them. A parameter is found by its exact name, and a refused request must leave the value,
 * the gain and the change listener untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1. From -80 down it is exactly 0, and it is capped at
    // 10, which is why 40 dB does not give 100.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-79.9f, 1.0116e-4f}, Case{-80, 0},
                   Case{-200, 0}, Case{6.0206f, 2}, Case{40, 10}})
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5) << c.decibels;
}

TEST(AudioMixerTest, ExposesTheMusicAndSoundParametersAtFullVolume) {
    AudioMixer mixer;
    for (const char* parameter : {"MusicVolume", "SoundVolume"}) {
        // Starts at a value the mixer should not return, so a 0 afterwards shows that GetFloat
        // wrote it.
        float db = -1;
        ASSERT_TRUE(mixer.GetFloat(parameter, db)) << parameter;
        EXPECT_FLOAT_EQ(db, 0);
    }
    EXPECT_TRUE(mixer.HasGroup("Music"));
    EXPECT_TRUE(mixer.HasGroup("Sound"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
}

TEST(AudioMixerTest, SetFloatSilencesOnlyItsGroupAndClampsTheRange) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Sound"), 1);
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -500));
    float db = 0;
    mixer.GetFloat("SoundVolume", db);
    EXPECT_FLOAT_EQ(db, AudioMixer::kSilentDb);
    // A group the mixer does not know plays unattenuated.
    EXPECT_FLOAT_EQ(mixer.GroupGain("Voices"), 1);
}

TEST(AudioMixerTest, UnknownParameterOrNotANumberChangesNothing) {
    AudioMixer mixer;
    int changes = 0;
    mixer.SetChangeListener([&] { ++changes; });
    float db = 5;
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -80));
    EXPECT_FALSE(mixer.GetFloat("Master", db));
    EXPECT_FLOAT_EQ(db, 5);
    // NaN would pass through a plain range clamp unnoticed, so it has to be refused outright.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -3));
    EXPECT_EQ(changes, 1);
}

}  // namespace
