#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(AudioClipTest, WavHeaderDescribesSixteenBitPcmAndClampsSamples) {
    AudioClip clip("c", 22050, 2, {0.0f, 1.0f, -1.0f, 2.0f});
    auto wav = clip.ToWav();
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16At(wav, 20), 1);      // PCM
    EXPECT_EQ(U16At(wav, 22), 2);      // channels
    EXPECT_EQ(U32At(wav, 24), 22050u);
    EXPECT_EQ(U32At(wav, 28), 22050u * 4);
    EXPECT_EQ(U16At(wav, 32), 4);      // block align
    EXPECT_EQ(U16At(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32At(wav, 40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(U16At(wav, 46)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16At(wav, 48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16At(wav, 50)), 32767);  // 2.0 clamped, not wrapped
}

TEST(AudioClipTest, ResampledAtDoublePitchHalvesTheLengthAndKeepsTheShape) {
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
    AudioClip clip("ramp", 1000, 1, ramp);
    AudioClip fast = clip.Resampled(2.0f);
    EXPECT_EQ(fast.frames(), 50u);
    EXPECT_NEAR(fast.Duration(), clip.Duration() / 2, 1e-9);
    EXPECT_FLOAT_EQ(fast.samples()[10], ramp[20]);
    AudioClip slow = clip.Resampled(0.5f);
    EXPECT_EQ(slow.frames(), 200u);
    EXPECT_NEAR(slow.samples()[21], (ramp[10] + ramp[11]) / 2, 1e-6);
    EXPECT_THROW(clip.Resampled(0.0f), std::invalid_argument);
}

TEST(AudioClipTest, DropsATornLastFrameAndRejectsBadFormats) {
    AudioClip torn("t", 1000, 2, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(torn.frames(), 1u);
    EXPECT_EQ(torn.samples().size(), 2u);
    EXPECT_THROW(AudioClip("x", 0, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 1000, 3, {}), std::invalid_argument);
}

TEST(AudioClipTest, LevelsAndInt16Conversion) {
    AudioClip clip = AudioClip::FromInt16("i", 1000, 1, {16384, -32768, 0, 0});
    EXPECT_FLOAT_EQ(clip.samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip.PeakLevel(), 1.0f);
    EXPECT_NEAR(clip.RmsLevel(), std::sqrt((0.25 + 1.0) / 4), 1e-6);
    EXPECT_FLOAT_EQ(AudioClip("e", 1000, 1, {}).RmsLevel(), 0.0f);
}

}  // namespace
