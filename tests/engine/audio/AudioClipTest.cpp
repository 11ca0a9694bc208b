/*
 * Tests the AudioClip sample container: writing it out as a WAV, resampling for pitch, input
 * checks, levels, and the life of samples rendered on demand. Clips come in two sorts here. Eager
 * ones are built from a vector and keep it, while lazy ones get a frame count and a function that
 * renders on first use. The later tests follow a lazy clip through render, release and second
 * render, counting the calls, and show that copies share that state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using engine::AudioClip;

// Reads little-endian, lowest byte first, as WAV stores its numbers. The top byte is widened
// before the shift, because a value of 128 or more shifted by 24 would not fit a signed int.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(AudioClipTest, WavHeaderDescribesSixteenBitPcmAndClampsSamples) {
    AudioClip clip("c", 22050, 2, {0.0f, 1.0f, -1.0f, 2.0f});
    auto wav = clip.ToWav();
    // The header takes 44 bytes and the four samples two bytes each, so 52 in all. The RIFF size
    // field leaves out its own first eight bytes and holds 44.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32At(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16At(wav, 20), 1);      // PCM
    EXPECT_EQ(U16At(wav, 22), 2);      // channels
    EXPECT_EQ(U32At(wav, 24), 22050u);
    // Bytes per second: 22050 frames of two channels at two bytes each, 88200.
    EXPECT_EQ(U32At(wav, 28), 22050u * 4);
    EXPECT_EQ(U16At(wav, 32), 4);      // block align
    EXPECT_EQ(U16At(wav, 34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32At(wav, 40), 8u);
    // Sample data starts at byte 44, so the second sample, 1.0, sits at 46. The scale is 32767
    // both ways, which is why -1.0 gives -32767 and not -32768.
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
    // At pitch 2 output frame 10 reads source frame 20. At pitch 0.5 frame 21 falls on source
    // position 10.5, so it is the mean of frames 10 and 11.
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
    // The squares are 0.25, 1, 0 and 0; their mean is 0.3125 and its root about 0.559. An empty
    // clip must give 0 and not divide by its zero count.
    EXPECT_NEAR(clip.RmsLevel(), std::sqrt((0.25 + 1.0) / 4), 1e-6);
    EXPECT_FLOAT_EQ(AudioClip("e", 1000, 1, {}).RmsLevel(), 0.0f);
}

// A lazy clip of a fixed ramp that counts its renders.
struct CountedClip {
    // Held by shared pointer so that the lambda and the test see one counter even after the clip
    // is copied. It must stay declared before clip, whose initialiser captures it.
    std::shared_ptr<int> renders = std::make_shared<int>(0);
    AudioClip clip{"lazy", 1000, 64, [renders = renders] {
                       ++*renders;
                       std::vector<float> ramp(64);
                       for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 64.0f - 0.5f;
                       return ramp;
                   }};
};

TEST(AudioClipTest, ReleasedSamplesComeBackTheSameAndThenStay) {
    CountedClip lazy;
    EXPECT_FALSE(lazy.clip.ReleaseSamples()) << "nothing rendered yet";
    EXPECT_FALSE(lazy.clip.HoldsSamples());
    // A copy, not a reference: the release below drops the clip's own storage, and the second
    // render is compared with this.
    const std::vector<float> first = lazy.clip.samples();
    ASSERT_EQ(first.size(), 64u);
    EXPECT_TRUE(lazy.clip.ReleaseSamples());
    EXPECT_FALSE(lazy.clip.HoldsSamples());
    EXPECT_TRUE(lazy.clip.IsRendered()) << "released is not pending: render-ahead must leave it alone";
    lazy.clip.RenderIfPending();
    EXPECT_FALSE(lazy.clip.HoldsSamples());
    EXPECT_EQ(*lazy.renders, 1);
    EXPECT_EQ(lazy.clip.samples(), first);
    EXPECT_EQ(lazy.clip.Resampled(0.8f).samples(), AudioClip("eager", 1000, 1, first).Resampled(0.8f).samples());
    EXPECT_EQ(*lazy.renders, 2);
    EXPECT_FALSE(lazy.clip.ReleaseSamples()) << "wanted twice: kept from now on";
    EXPECT_TRUE(lazy.clip.HoldsSamples());
    lazy.clip.samples();
    EXPECT_EQ(*lazy.renders, 2);
}

TEST(AudioClipTest, ClipsMadeFromSamplesNeverLetThemGo) {
    AudioClip clip("eager", 1000, 1, {0.25f, -0.25f});
    EXPECT_FALSE(clip.ReleaseSamples());
    EXPECT_TRUE(clip.HoldsSamples());
    EXPECT_EQ(clip.samples().size(), 2u);
}

TEST(AudioClipTest, CopiesShareOneRenderAndOneRelease) {
    CountedClip lazy;
    AudioClip copy = lazy.clip;
    copy.samples();
    EXPECT_TRUE(lazy.clip.HoldsSamples());
    EXPECT_TRUE(lazy.clip.ReleaseSamples());
    EXPECT_FALSE(copy.HoldsSamples());
    EXPECT_EQ(*lazy.renders, 1);
}

}  // namespace
