#pragma once
// A named block of PCM samples, interleaved float in [-1, 1], mono or stereo. Our clips are synthesised,
// so they live in memory; the device backend gets them as an in-memory WAV. A clip may be made lazily:
// its length is known at once, its samples are rendered on first use (or ahead, by a worker).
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
    const std::vector<float>& samples() const;
    std::size_t frames() const { return _frames; }
    bool IsRendered() const;
    // Seconds at pitch 1.
    double Duration() const { return static_cast<double>(frames()) / _sampleRate; }

    float PeakLevel() const;
    float RmsLevel() const;

    // The clip played `pitch` times faster (and higher): linear interpolation, length / pitch frames.
    AudioClip Resampled(float pitch) const;
    // A complete RIFF/WAVE file of 16-bit PCM.
    std::vector<std::uint8_t> ToWav() const;

private:
    // Shared by copies, so a clip is rendered once however often it is copied.
    struct Lazy {
        std::once_flag once;
        Render render;
        std::vector<float> samples;
        std::atomic<bool> rendered{false};
    };

    std::string _name;
    int _sampleRate;
    int _channels;
    std::size_t _frames;
    std::vector<float> _samples;
    std::shared_ptr<Lazy> _lazy;
};

}  // namespace engine
