#pragma once
// A named block of PCM samples, interleaved float in [-1, 1], mono or stereo. Our clips are synthesised
// at load, so they live in memory; the device backend gets them as an in-memory WAV.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // Converts 16-bit PCM, as a WAV would hold it.
    static AudioClip FromInt16(std::string name, int sampleRate, int channels,
                               const std::vector<std::int16_t>& samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    const std::vector<float>& samples() const { return _samples; }
    std::size_t frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    // Seconds at pitch 1.
    double Duration() const { return static_cast<double>(frames()) / _sampleRate; }

    float PeakLevel() const;
    float RmsLevel() const;

    // The clip played `pitch` times faster (and higher): linear interpolation, length / pitch frames.
    AudioClip Resampled(float pitch) const;
    // A complete RIFF/WAVE file of 16-bit PCM.
    std::vector<std::uint8_t> ToWav() const;

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
};

}  // namespace engine
