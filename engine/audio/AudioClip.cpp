/*
 * Holds mono or stereo samples that either exist from construction or come from a render function
 * when first needed. A lazy clip moves under one mutex from pending to rendered, then released,
 * then kept after a second render. Levels, resampling and WAV output read through samples(), so
 * calling them on a lazy clip can trigger a render. Copies of a lazy clip share that state, so
 * rendering or releasing one affects the others too.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// Writes little-endian fields into a buffer sized up front (appending with insert trips a false
// -Wstringop-overflow in g++ 12 at -O2).
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : _out(out) {}
    void U32(std::uint32_t v) {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void U16(std::uint16_t v) {
        _out[_at++] = static_cast<std::uint8_t>(v);
        _out[_at++] = static_cast<std::uint8_t>(v >> 8);
    }
    // The array of five holds four characters and the terminator, which is not written.
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) _out[_at++] = static_cast<std::uint8_t>(tag[i]);
    }

private:
    std::vector<std::uint8_t>& _out;
    // Next byte to write. Nothing checks it against the buffer's size, so the caller must size the
    // buffer for all the fields.
    std::size_t _at = 0;
};

}  // namespace

std::int16_t AudioClip::ToInt16(float sample) {
    float clamped = std::clamp(std::isfinite(sample) ? sample : 0.0f, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + _name + "\": sample rate must be positive");
    // Must come before the modulo below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + _name + "\": only mono and stereo are supported");
    // A torn last frame would shift the channels of everything after it.
    _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(channels));
    // Seven stereo samples were cut to six above, which makes 3 frames.
    _frames = _samples.size() / static_cast<std::size_t>(channels);
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t frames, Render render)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(1), _frames(frames), _lazy(std::make_shared<Lazy>()) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip \"" + _name + "\": sample rate must be positive");
    _lazy->render = std::move(render);
}

// The caller must hold the lazy mutex and set the new state itself, since this only fills the
// samples.
void AudioClip::RenderLocked() const {
    _lazy->samples = _lazy->render();
    _lazy->samples.resize(_frames);  // the length promised up front holds whatever the renderer did
    _lazy->samples.shrink_to_fit();
}

const std::vector<float>& AudioClip::samples() const {
    if (!_lazy) return _samples;
    std::lock_guard<std::mutex> lock(_lazy->mutex);
    using State = Lazy::State;
    if (_lazy->state == State::Pending || _lazy->state == State::Released) {
        RenderLocked();
        // The old state picks the new one: a first render may still be released, while a render
        // after a release ends in Kept, which ReleaseSamples refuses.
        _lazy->state = _lazy->state == State::Pending ? State::Rendered : State::Kept;
        _lazy->rendered = true;
    }
    return _lazy->samples;
}

// Reads the atomic flag without the mutex, so it does not wait for a render in progress on another
// thread.
bool AudioClip::IsRendered() const { return !_lazy || _lazy->rendered; }

void AudioClip::RenderIfPending() const {
    if (!_lazy) return;
    // Held for the whole render, so a samples() call arriving meanwhile waits and then finds the
    // work done.
    std::lock_guard<std::mutex> lock(_lazy->mutex);
    if (_lazy->state != Lazy::State::Pending) return;
    RenderLocked();
    _lazy->state = Lazy::State::Rendered;
    _lazy->rendered = true;
}

bool AudioClip::ReleaseSamples() const {
    if (!_lazy) return false;
    std::lock_guard<std::mutex> lock(_lazy->mutex);
    if (_lazy->state != Lazy::State::Rendered) return false;
    // Swapping with an empty temporary frees the memory; clear() would keep the capacity.
    std::vector<float>().swap(_lazy->samples);
    _lazy->state = Lazy::State::Released;
    return true;
}

bool AudioClip::HoldsSamples() const {
    if (!_lazy) return true;
    std::lock_guard<std::mutex> lock(_lazy->mutex);
    return _lazy->state == Lazy::State::Rendered || _lazy->state == Lazy::State::Kept;
}

AudioClip AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                               const std::vector<std::int16_t>& samples) {
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and leaves 32767 just below 1.
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return AudioClip(std::move(name), sampleRate, channels, std::move(converted));
}

float AudioClip::PeakLevel() const {
    float peak = 0;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::RmsLevel() const {
    const std::vector<float>& data = samples();
    if (data.empty()) return 0;
    double sum = 0;
    // Channels are pooled, not measured apart: samples 0.6 and -0.8 give sqrt((0.36 + 0.64) / 2),
    // about 0.71.
    for (float s : data) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(data.size())));
}

AudioClip AudioClip::Resampled(float pitch) const {
    // Written as a negation so that NaN is refused as well.
    if (!(pitch > 0)) throw std::invalid_argument("audio clip \"" + _name + "\": pitch must be positive");
    std::size_t inFrames = frames();
    if (inFrames == 0 || pitch == 1.0f) return *this;
    const std::vector<float>& data = samples();
    // Rounded up so a partial last step still gets a frame: 4 frames at pitch 1.5 give ceil(2.67)
    // = 3, read at positions 0, 1.5 and 3.
    auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(inFrames) / pitch));
    std::vector<float> out(outFrames * static_cast<std::size_t>(_channels));
    for (std::size_t f = 0; f < outFrames; ++f) {
        double pos = static_cast<double>(f) * pitch;
        auto i0 = std::min(static_cast<std::size_t>(pos), inFrames - 1);
        // The last frame has no successor, so it is blended with itself instead of reading past
        // the end.
        std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        auto frac = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < _channels; ++c) {
            float a = data[i0 * _channels + c];
            float b = data[i1 * _channels + c];
            out[f * _channels + c] = a + (b - a) * frac;
        }
    }
    return AudioClip(_name, _sampleRate, _channels, std::move(out));
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint32_t kHeaderBytes = 44;
    const std::vector<float>& data = samples();
    auto dataBytes = static_cast<std::uint32_t>(data.size() * sizeof(std::int16_t));
    auto blockAlign = static_cast<std::uint16_t>(_channels * kBits / 8);
    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    LittleEndianWriter w(out);
    w.Tag("RIFF");
    // The RIFF size leaves out the tag and the size field itself: 10 mono samples take 20 bytes,
    // so the file has 64 and this says 56.
    w.U32(kHeaderBytes - 8 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(static_cast<std::uint16_t>(_channels));
    w.U32(static_cast<std::uint32_t>(_sampleRate));
    w.U32(static_cast<std::uint32_t>(_sampleRate) * blockAlign);
    w.U16(blockAlign);
    w.U16(kBits);
    w.Tag("data");
    w.U32(dataBytes);
    for (float s : data) w.U16(static_cast<std::uint16_t>(ToInt16(s)));
    return out;
}

}  // namespace engine
