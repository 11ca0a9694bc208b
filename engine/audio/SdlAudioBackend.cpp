#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChannelBits = 8;

int ToMixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

bool SdlAudioBackend::StartDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    // No driver starts at all: the dummy one keeps timing real without a device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool SdlAudioBackend::OpenMixer(std::string& error) {
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // No sound card (servers, CI): the dummy driver keeps timing real without a device. Switched in
    // place, so the subsystem's count stays as StartDriver left it.
    if (SDL_AudioInit("dummy") == 0 && Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    error = SDL_GetError();
    return false;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Finish(bool started, bool opened, const std::string& error,
                                                         const std::function<void(const std::string&)>& message) {
    if (!started || !opened) {
        if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (message) message("no audio device, sounds are off: " + (error.empty() ? "unknown error" : error));
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(driver ? driver : "unknown"));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::function<void(const std::string&)>& message) {
    std::string error;
    bool started = StartDriver();
    if (!started) error = SDL_GetError();
    bool opened = started && OpenMixer(error);
    return Finish(started, opened, error, message);
}

SdlAudioBackend::SdlAudioBackend(std::string driver) : _driver(std::move(driver)) {
    int channels = Mix_AllocateChannels(kChannels);
    _generation.assign(static_cast<std::size_t>(channels), 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 100.0f)));
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second.chunk;
    std::vector<std::uint8_t> wav = key.second == 100 ? clip->ToWav() : clip->Resampled(pitch).ToWav();
    // The mixer converts to the device format and keeps its own copy, so `wav` may go.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk) _chunks.emplace(key, CachedChunk{clip, chunk});
    return chunk;
}

VoiceHandle SdlAudioBackend::StartVoice(const VoiceStart& start) {
    if (!start.clip || start.clip->frames() == 0 || !(start.pitch > 0)) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(start.clip, start.pitch);
    if (!chunk) return kNoVoice;
    // The channel is chosen here so its volume is set before the first sample mixes.
    int channel = FreeChannel();
    if (channel < 0) return kNoVoice;  // all busy: the newest request is the one dropped
    Mix_Volume(channel, ToMixVolume(start.gain));
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) return kNoVoice;
    std::uint32_t generation = ++_generation[static_cast<std::size_t>(channel)];
    return (static_cast<VoiceHandle>(generation) << kChannelBits) | static_cast<VoiceHandle>(channel);
}

int SdlAudioBackend::FreeChannel() const {
    for (std::size_t channel = 0; channel < _generation.size(); ++channel)
        if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    return -1;
}

int SdlAudioBackend::ChannelOf(VoiceHandle voice) const {
    auto channel = static_cast<std::size_t>(voice & ((1u << kChannelBits) - 1));
    auto generation = static_cast<std::uint32_t>(voice >> kChannelBits);
    if (voice == kNoVoice || channel >= _generation.size() || _generation[channel] != generation) return -1;
    return static_cast<int>(channel);
}

void SdlAudioBackend::StopVoice(VoiceHandle voice) {
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVoiceGain(VoiceHandle voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) Mix_Volume(channel, ToMixVolume(gain));
}

bool SdlAudioBackend::IsVoicePlaying(VoiceHandle voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
