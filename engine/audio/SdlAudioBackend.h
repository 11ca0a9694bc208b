#pragma once
// The sound device through SDL2_mixer. Each voice is a mixing channel; pitch is done by resampling the
// clip before it is handed over, with the converted chunks cached per clip and hundredth of pitch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kSampleRate = 44100;

    // Opens the device; if that fails (no sound card) retries with SDL's dummy driver; nullptr, with one
    // line to `message`, when even that fails. Only one may be open at a time.
    static std::unique_ptr<SdlAudioBackend> Open(const std::function<void(const std::string&)>& message);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string Name() const override { return "sdl_mixer:" + _driver; }
    VoiceHandle StartVoice(const VoiceStart& start) override;
    void StopVoice(VoiceHandle voice) override;
    void SetVoiceGain(VoiceHandle voice, float gain) override;
    bool IsVoicePlaying(VoiceHandle voice) const override;

    const std::string& driver() const { return _driver; }
    std::size_t CachedChunks() const { return _chunks.size(); }

private:
    explicit SdlAudioBackend(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int FreeChannel() const;
    int ChannelOf(VoiceHandle voice) const;

    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
    };
    std::string _driver;
    std::map<std::pair<const AudioClip*, int>, CachedChunk> _chunks;
    std::vector<std::uint32_t> _generation;  // per channel, so a reused channel is not mistaken for ours
};

}  // namespace engine
