#pragma once
// Where voices are actually mixed: the sound device, or nowhere (silent, for tests and headless runs).
// A voice is one playing instance of a clip; the audio system maps sources onto voices.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecord.h"

namespace engine {

using VoiceHandle = std::uint64_t;
constexpr VoiceHandle kNoVoice = 0;

struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1;  // already rounded to hundredths
    float gain = 1;   // source volume times its mixer group's gain
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // kNoVoice when the voice could not start (no free channel, device error).
    virtual VoiceHandle StartVoice(const VoiceStart& start) = 0;
    virtual void StopVoice(VoiceHandle voice) = 0;
    virtual void SetVoiceGain(VoiceHandle voice, float gain) = 0;
    virtual bool IsVoicePlaying(VoiceHandle voice) const = 0;
    virtual void Update(float /*unscaledDt*/) {}
    // Every request of every source passes here; only the silent backend keeps them.
    virtual void Note(const AudioRecord& /*record*/) {}
};

}  // namespace engine
