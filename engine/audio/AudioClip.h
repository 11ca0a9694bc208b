#pragma once
// A named block of PCM samples, interleaved float in [-1, 1], mono or stereo. Our clips are synthesised,
// so they live in memory until the device holds its own copy. A clip may be made lazily: its length is
// known at once, its samples are rendered on first use (or ahead, by a worker), and they may be let go
// and rendered again when asked for once more.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Render = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // Mono, `frames` long; `render` makes exactly that many samples, once, on whichever thread asks first.
    AudioClip(std::string name, int sampleRate, std::size_t frames, Render render);
    // Converts 16-bit PCM, as a WAV would hold it.
    static AudioClip FromInt16(std::string name, int sampleRate, int channels,
                               const std::vector<std::int16_t>& samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    // Valid until ReleaseSamples; a released lazy clip renders its samples again here.
    const std::vector<float>& samples() const;
    std::size_t frames() const { return _frames; }
    // Whether the samples were ever rendered (they may have been released since).
    bool IsRendered() const;
    // Renders a lazy clip that was never rendered; one rendered before, and released since, stays so.
    void RenderIfPending() const;
    // Lets a lazy clip's samples go once another copy of the sound exists (the device's chunk), so it is
    // in memory once. The synthesis is deterministic, so samples() gives the same samples again later;
    // a clip rendered a second time keeps them, since it is evidently wanted in both forms. False, and
    // nothing freed, for a clip made from samples, one not rendered, or one that keeps its samples.
    bool ReleaseSamples() const;
    // Whether the samples are in memory now.
    bool HoldsSamples() const;
    // Seconds at pitch 1.
    double Duration() const { return static_cast<double>(frames()) / _sampleRate; }

    float PeakLevel() const;
    float RmsLevel() const;

    // The clip played `pitch` times faster (and higher): linear interpolation, length / pitch frames.
    AudioClip Resampled(float pitch) const;
    // A sample as 16-bit PCM holds it: clamped to [-1, 1], non-finite as silence.
    static std::int16_t ToInt16(float sample);
    // A complete RIFF/WAVE file of 16-bit PCM.
    std::vector<std::uint8_t> ToWav() const;

private:
    // Shared by copies, so a clip is rendered once however often it is copied.
    struct Lazy {
        enum class State { Pending, Rendered, Released, Kept };
        std::mutex mutex;  // the render-ahead worker and the player may ask at once
        Render render;     // kept, to render released samples again
        std::vector<float> samples;
        State state = State::Pending;
        std::atomic<bool> rendered{false};
    };
    void RenderLocked() const;

    std::string _name;
    int _sampleRate;
    int _channels;
    std::size_t _frames;
    std::vector<float> _samples;
    std::shared_ptr<Lazy> _lazy;
};

}  // namespace engine
