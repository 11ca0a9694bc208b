/*
 * Turns a sound definition into mono samples by summing its layers in a buffer of doubles.
 * RenderSamples sizes the buffer, lets RenderLayer add each layer, then scales the sum if it peaks
 * too high and converts it to float. Within a layer a sample runs from the oscillator through the
 * low pass and the high pass, and is then multiplied by envelope, volume and tremolo. Phase, noise
 * and filter state are local to one layer's render, so layers meet only in the mix.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limits the jumps of square and saw waves, which would otherwise alias into a harsh fizz.
double PolyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt the phase step per sample. Just after the wrap the
    // correction climbs from -1 to 0, and just before it from 0 to 1. With dt 0.1 and t 0.05, x is
    // 0.5 and the result -0.25, so a saw at that point gives -0.65 instead of -0.9.
    if (t < dt) {
        double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

class Noise {
public:
    // A xorshift state of zero would stay zero for good, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state runs from 1 to 4294967295, which maps to just above -1 up to 1.
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t _state;
};

// The layer index is mixed in last, so noise layers of one sound do not all play the same noise.
// Renaming a sound changes its noise.
std::uint32_t Seed(const std::string& name, std::size_t layer) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return (h ^ static_cast<std::uint32_t>(layer)) * 16777619u;
}

double Oscillator(Waveform wave, double phase, double dt, double duty, Noise& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1, then it falls back the same way.
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Waveform::Square: {
            double s = phase < duty ? 1.0 : -1.0;
            s += PolyBlep(phase, dt);
            // The falling edge is at phase == duty; the shift moves that point to 0, where
            // PolyBlep expects the jump.
            s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            // A pulse of 1 and -1 averages 2 * duty - 1. With duty 0.25 that is -0.5, so the
            // levels become 1.5 and -0.5.
            return s - (2.0 * duty - 1.0);  // no offset for narrow pulses
        }
        case Waveform::Noise:
            return noise.Next();
    }
    return 0.0;
}

// Two one-pole stages: gentle enough to keep noise airy, steep enough to darken it. The coefficient is
// worked out again only when the cutoff moves, which keeps unswept filters cheap.
class OnePoleFilter {
public:
    // The step is the count-th root of the end ratio, so the cutoff reaches cutoffEnd after count
    // calls of Advance. A cutoff of 0 means the filter is off.
    OnePoleFilter(double cutoff, double cutoffEnd, std::int64_t count, int sampleRate)
        : _cutoff(cutoff),
          _step(cutoff > 0 ? std::pow(cutoffEnd / cutoff, 1.0 / static_cast<double>(count)) : 1.0),
          _sampleRate(sampleRate) {
        UpdateCoefficient();
    }
    bool active() const { return _cutoff > 0; }

    double Lowpass(double x) {
        _y1 += _a * (x - _y1);
        _y2 += _a * (_y1 - _y2);
        return _y2;
    }
    // What the low pass takes away.
    double Highpass(double x) { return x - Lowpass(x); }

    void Advance() {
        // Equal start and end cutoffs give a ratio of exactly 1, so this test catches them.
        if (_step == 1.0) return;
        _cutoff *= _step;
        UpdateCoefficient();
    }

private:
    void UpdateCoefficient() {
        // Only the local copy is capped, at 19845 for a rate of 44100; _cutoff itself goes on
        // sweeping and may come back below the cap.
        double cutoff = std::min(_cutoff, _sampleRate * 0.45);
        _a = cutoff > 0 ? 1.0 - std::exp(-kTwoPi * cutoff / _sampleRate) : 1.0;
    }

    double _cutoff;
    double _step;
    int _sampleRate;
    double _a = 1;
    double _y1 = 0, _y2 = 0;
};

// A fixed ratio per sample moves the pitch evenly by ear: from 440 to 880 it passes about 622
// half-way. An end that is not positive gives no sweep, as a ratio could not reach it.
double SweepStep(double from, double to, std::int64_t count) {
    return from > 0 && to > 0 ? std::pow(to / from, 1.0 / static_cast<double>(count)) : 1.0;
}

void RenderLayer(const SoundLayer& layer, std::uint32_t seed, int sampleRate, std::vector<double>& mix, bool wrap) {
    auto first = static_cast<std::int64_t>(std::llround(layer.start * sampleRate));
    auto count = static_cast<std::int64_t>(std::llround(layer.duration * sampleRate));
    auto size = static_cast<std::int64_t>(mix.size());
    // An empty mix must stop here, since the index below is taken modulo size.
    if (size == 0 || count <= 0) return;
    Noise noise(seed);
    OnePoleFilter lowpass(layer.lowpass, layer.lowpassEnd > 0 ? layer.lowpassEnd : layer.lowpass, count, sampleRate);
    OnePoleFilter highpass(layer.highpass, layer.highpassEnd > 0 ? layer.highpassEnd : layer.highpass, count,
                           sampleRate);
    double phase = 0;
    double freq = layer.freq;
    double freqStep = SweepStep(freq, layer.freqEnd > 0 ? layer.freqEnd : freq, count);
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (at >= size && !wrap) break;
        double t = static_cast<double>(i) / sampleRate;
        double f = freq;
        // Depth is in semitones: 12 swings the frequency between half and double.
        if (layer.vibrato.depth > 0)
            f *= std::pow(2.0, layer.vibrato.depth / 12.0 * std::sin(kTwoPi * layer.vibrato.rate * t));
        // Half a cycle per sample is the highest frequency the rate can carry.
        double dt = std::min(f / sampleRate, 0.5);
        double s = Oscillator(layer.wave, phase, dt, layer.duty, noise);
        if (lowpass.active()) s = lowpass.Lowpass(s);
        if (highpass.active()) s = highpass.Highpass(s);
        double level = SoundSynth::EnvelopeLevel(layer.envelope, layer.duration, t) * layer.volume;
        // The factor starts at 1 and dips to 1 - depth, so a depth of 0.4 moves between 1 and 0.6.
        if (layer.tremolo.depth > 0)
            level *= 1.0 - layer.tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * layer.tremolo.rate * t));
        // When wrapping, sample 1200 of a 1000-frame mix lands on 200.
        mix[static_cast<std::size_t>(at % size)] += s * level;
        // Adding up steps, rather than computing phase from t, keeps the wave free of jumps while
        // the frequency changes.
        phase += dt;
        phase -= std::floor(phase);
        freq *= freqStep;
        lowpass.Advance();
        highpass.Advance();
    }
}

}  // namespace

float SoundSynth::EnvelopeLevel(const Envelope& e, double duration, double t) {
    if (t < 0 || t >= duration) return 0;
    double a = e.attack, d = e.decay, r = e.release;
    double total = a + d + r;
    // Stages that do not fit are shrunk in proportion: 0.1, 0.2 and 0.1 in a duration of 0.2
    // become 0.05, 0.1 and 0.05. This also keeps the release from starting before the decay ends.
    if (total > duration) {
        double k = duration / total;
        a *= k, d *= k, r *= k;
    }
    double level;
    // A zero attack or decay never enters its branch, so neither division meets a zero.
    if (t < a) {
        level = t / a;
    } else if (t < a + d) {
        // Curved like a struck or plucked thing, which falls fast at first.
        double x = 1.0 - (t - a) / d;
        level = e.sustain + (1.0 - e.sustain) * x * x;
    } else {
        level = e.sustain;
    }
    double releaseStart = duration - r;
    if (r > 0 && t > releaseStart) {
        double x = 1.0 - (t - releaseStart) / r;
        // Half-way through the release a quarter of the level is left.
        level *= x * x;
    }
    return static_cast<float>(level);
}

double SoundSynth::Length(const SoundDefinition& definition) {
    if (definition.length > 0) return definition.length;
    double end = 0;
    for (const SoundLayer& l : definition.layers) end = std::max(end, l.start + l.duration);
    return end;
}

std::size_t SoundSynth::Frames(const SoundDefinition& definition, int sampleRate) {
    // RenderLazily announces this count and RenderSamples allocates by it, so both must keep using
    // this one rounding.
    return static_cast<std::size_t>(std::llround(Length(definition) * sampleRate));
}

AudioClip SoundSynth::Render(const SoundDefinition& definition, int sampleRate) {
    return AudioClip(definition.name, sampleRate, 1, RenderSamples(definition, sampleRate));
}

AudioClip SoundSynth::RenderLazily(const SoundDefinition& definition, int sampleRate) {
    // The lambda holds its own copy of the definition, so the caller's may be gone by the time the
    // samples are rendered.
    return AudioClip(definition.name, sampleRate, Frames(definition, sampleRate),
                     [definition, sampleRate] { return RenderSamples(definition, sampleRate); });
}

std::vector<float> SoundSynth::RenderSamples(const SoundDefinition& definition, int sampleRate) {
    std::size_t frames = Frames(definition, sampleRate);
    std::vector<double> mix(frames, 0.0);
    // A looping sound's tails wrap round to its start, so the loop point is seamless.
    bool wrap = definition.loop && definition.length > 0;
    for (std::size_t i = 0; i < definition.layers.size(); ++i)
        RenderLayer(definition.layers[i], Seed(definition.name, i), sampleRate, mix, wrap);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    // Loud mixes are turned down as a whole, which keeps the balance of the layers: a peak of 1.9
    // halves every sample. Quiet mixes are not raised.
    double scale = peak > kMaxPeak ? kMaxPeak / peak : 1.0;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(mix[i] * scale);
    return samples;
}

}  // namespace engine
