#pragma once
// The sound device through SDL2_mixer. Each voice is a mixing channel; pitch is done by resampling the
// clip before it is handed over, with the converted chunks cached per clip and hundredth of pitch. A
// clip's chunk at its own pitch is made its only copy (the clip lets its samples go), and is kept; the
// other chunks can be made again from the clip, so those not playing are let go beyond a byte budget.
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
    // Chunks not playing that could be made again, kept for the next play of the same sound and pitch.
    static constexpr std::size_t kSpareChunkBytes = 512u << 10;

    // Opens the device; if that fails (no sound card) retries with SDL's dummy driver; nullptr, with one
    // line to `message`, when even that fails. Only one may be open at a time.
    static std::unique_ptr<SdlAudioBackend> Open(const std::function<void(const std::string&)>& message);

    // Open in three steps, so the slow middle one can run on a worker thread while the window opens: SDL
    // counts its subsystems without locks, so StartDriver and Finish belong on the main thread, and
    // OpenMixer (which touches no count) on any one thread in between.
    static bool StartDriver();
    // False with the reason in `error` when neither a device nor the dummy driver opens.
    static bool OpenMixer(std::string& error);
    // The backend when the mixer opened; otherwise releases what StartDriver took (when `started`) and
    // says why on `message`.
    static std::unique_ptr<SdlAudioBackend> Finish(bool started, bool opened, const std::string& error,
                                                   const std::function<void(const std::string&)>& message);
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
    // What a voice is playing now; nullptr when it has ended.
    const Mix_Chunk* ChunkOf(VoiceHandle voice) const;
    // Bytes of sound held in the cached chunks, in the device's format.
    std::size_t CachedChunkBytes() const;

    // The clip in the device's format, by SDL's own conversion of its 16-bit PCM: the same bytes the
    // mixer would make of the clip as a WAV, without the WAV and the mixer's oversized buffer. Needs
    // the mixer open; nullptr when SDL cannot convert.
    static Mix_Chunk* ConvertedChunk(const AudioClip& clip);

private:
    explicit SdlAudioBackend(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int FreeChannel() const;
    int ChannelOf(VoiceHandle voice) const;
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    // Frees the least recently used spare chunks, all but `keep`, until they fit the budget.
    void TrimSpareChunks(const Mix_Chunk* keep);

    struct CachedChunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        Mix_Chunk* chunk = nullptr;
        bool onlyCopy = false;  // the clip let its samples go: this chunk is the sound now
        std::uint64_t lastUse = 0;
    };
    std::string _driver;
    std::map<std::pair<const AudioClip*, int>, CachedChunk> _chunks;
    std::vector<std::uint32_t> _generation;  // per channel, so a reused channel is not mistaken for ours
    std::uint64_t _uses = 0;
};

}  // namespace engine
