/*
 * Renders small hand-built definitions with SoundSynth and measures the samples, since exact
 * waveforms would be too brittle to compare. Zero crossings stand for pitch, RMS for loudness and
 * the peak for clipping. Other tests cover envelope levels, repeatable noise, the wrapping of
 * loops and the rule for a sound's length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"

namespace {

using engine::Envelope;
using engine::SoundDefinition;
using engine::SoundLayer;
using engine::SoundSynth;
using engine::Waveform;

// A low rate keeps the renders small and the sums easy: one second is 8000 frames.
constexpr int kRate = 8000;

SoundLayer Layer(Waveform wave, float freq, double duration, double start = 0) {
    SoundLayer l;
    l.wave = wave;
    // Both ends get the same frequency, so a layer holds its pitch unless a test changes freqEnd.
    l.freq = l.freqEnd = freq;
    l.duration = duration;
    l.start = start;
    return l;
}

SoundDefinition Sound(std::vector<SoundLayer> layers, const std::string& name = "s") {
    SoundDefinition d;
    d.name = name;
    d.layers = std::move(layers);
    return d;
}

// Counts sign changes between neighbours in [from, to), with zero taken as positive. A plain wave
// gives two per period. The caller keeps "to" within the size of the vector.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Needs at least one sample, as it divides by their number.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundSynthTest, EnvelopeLevels) {
    Envelope e{0.1f, 0.2f, 0.5f, 0.1f};
    struct Case {
        double t;
        float level;
    };
    // The attack is linear: 0.05 of 0.1 gives 0.5. Decay and release follow a square: halfway
    // through the decay the level is 0.5 + 0.5 * 0.5^2 = 0.625, and halfway through the release it
    // is 0.5 * 0.5^2 = 0.125.
    for (Case c : {Case{-0.01, 0}, Case{0, 0}, Case{0.05, 0.5f}, Case{0.1, 1}, Case{0.2, 0.625f}, Case{0.3, 0.5f},
                   Case{0.5, 0.5f}, Case{0.95, 0.125f}, Case{1.0, 0}, Case{2.0, 0}})
        EXPECT_NEAR(SoundSynth::EnvelopeLevel(e, 1.0, c.t), c.level, 1e-5) << c.t;
    // Stages longer than the note shrink together: attack 0.1 of 0.4 becomes 0.05 of 0.2.
    EXPECT_NEAR(SoundSynth::EnvelopeLevel(e, 0.2, 0.025), 0.5f, 1e-5);
}

TEST(SoundSynthTest, ASineHasItsFrequencyAndASweepRises) {
    auto steady = SoundSynth::Render(Sound({Layer(Waveform::Sine, 200, 1.0)}), kRate);
    ASSERT_EQ(steady.frames(), static_cast<std::size_t>(kRate));
    // 200 periods with two crossings each make 400; the margin covers the edges.
    EXPECT_NEAR(Crossings(steady.samples(), 0, kRate), 400, 2);

    SoundLayer sweep = Layer(Waveform::Saw, 100, 1.0);
    sweep.freqEnd = 800;
    auto swept = SoundSynth::Render(Sound({sweep}), kRate);
    int early = Crossings(swept.samples(), 0, kRate / 10);
    int late = Crossings(swept.samples(), kRate * 9 / 10, kRate);
    // The ends differ eightfold, but the pitch already moves within each tenth of a second, so the
    // counts differ by less and 5 is the bound.
    EXPECT_GT(late, early * 5);
}

TEST(SoundSynthTest, EveryWaveformSoundsAndStaysInRange) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        auto clip = SoundSynth::Render(Sound({Layer(wave, 300, 0.2)}), kRate);
        EXPECT_GT(clip.RmsLevel(), 0.2f) << engine::ToString(wave);
        EXPECT_LE(clip.PeakLevel(), SoundSynth::kMaxPeak + 1e-6f) << engine::ToString(wave);
    }
}

// Two equal sines add up to twice the amplitude and must be brought down to kMaxPeak. The
// half-volume one must stay near 0.5, so scaling never works upwards.
TEST(SoundSynthTest, LoudMixesAreScaledToThePeakAndQuietOnesAreLeftAlone) {
    auto loud = SoundSynth::Render(Sound({Layer(Waveform::Sine, 100, 0.5), Layer(Waveform::Sine, 100, 0.5)}), kRate);
    EXPECT_NEAR(loud.PeakLevel(), SoundSynth::kMaxPeak, 1e-4);
    SoundLayer quiet = Layer(Waveform::Sine, 100, 0.5);
    quiet.volume = 0.5f;
    EXPECT_NEAR(SoundSynth::Render(Sound({quiet}), kRate).PeakLevel(), 0.5f, 0.01f);
}

TEST(SoundSynthTest, FiltersShapeTheSpectrum) {
    SoundLayer noise = Layer(Waveform::Noise, 0, 0.5);
    double plain = Rms(SoundSynth::Render(Sound({noise}), kRate).samples());
    // Start and end are set together to keep the cutoff still. At this rate noise reaches up to
    // 4000 Hz, so 200 Hz lets through only a small part of it.
    noise.lowpass = noise.lowpassEnd = 200;
    double dark = Rms(SoundSynth::Render(Sound({noise}), kRate).samples());
    EXPECT_LT(dark, plain * 0.4);

    SoundLayer hum = Layer(Waveform::Sine, 50, 0.5);
    double full = Rms(SoundSynth::Render(Sound({hum}), kRate).samples());
    hum.highpass = hum.highpassEnd = 2000;
    double thinned = Rms(SoundSynth::Render(Sound({hum}), kRate).samples());
    EXPECT_LT(thinned, full * 0.1);
}

TEST(SoundSynthTest, TheSameDefinitionAlwaysGivesTheSameSamples) {
    SoundDefinition d = Sound({Layer(Waveform::Noise, 0, 0.1), Layer(Waveform::Square, 440, 0.1)}, "n");
    EXPECT_EQ(SoundSynth::Render(d, kRate).samples(), SoundSynth::Render(d, kRate).samples());
    // The layers stay the same and only the name changes, so the noise has to depend on the name.
    d.name = "other";
    EXPECT_NE(SoundSynth::Render(d, kRate).samples(), SoundSynth::Render(Sound(d.layers, "n"), kRate).samples());
}

TEST(SoundSynthTest, ALoopWrapsItsTailsToItsStartAndAOneShotDoesNot) {
    SoundDefinition d = Sound({Layer(Waveform::Sine, 100, 0.4, 0.8)});
    d.length = 1.0;
    // Frame 820, or 0.1025 s. The note's first 0.2 s fill the time from 0.8 to 1.0, so once
    // wrapped this frame is 0.3025 s into it: 30 whole periods and a quarter, where the sine
    // peaks. Unwrapped, nothing sounds here yet.
    const std::size_t crest = kRate / 10 + kRate / 400;  // 0.3 s into the note plus a quarter period
    auto cut = SoundSynth::Render(d, kRate);
    EXPECT_EQ(cut.frames(), static_cast<std::size_t>(kRate));
    EXPECT_FLOAT_EQ(cut.samples()[crest], 0.0f);
    d.loop = true;
    auto looped = SoundSynth::Render(d, kRate);
    EXPECT_GT(std::fabs(looped.samples()[crest]), 0.5f);
    // The tail runs on across the seam: no bigger a step there than anywhere inside.
    const auto& s = looped.samples();
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(SoundSynthTest, LengthIsTheFieldOrTheEndOfTheLastLayer) {
    SoundDefinition d = Sound({Layer(Waveform::Sine, 100, 0.3, 0.2), Layer(Waveform::Sine, 100, 0.1)});
    // The first layer ends at 0.2 + 0.3. What counts is the latest end, not the layer listed last,
    // which ends at 0.1.
    EXPECT_DOUBLE_EQ(SoundSynth::Length(d), 0.5);
    d.length = 2;
    EXPECT_DOUBLE_EQ(SoundSynth::Length(d), 2.0);
}

}  // namespace
