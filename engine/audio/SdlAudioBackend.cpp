/*
 * Turns clips into mixer chunks and plays them on channels. Start-up runs StartDriver, OpenMixer
 * and Finish in that order, and Finish either builds the object or returns null. StartVoice gets a
 * chunk from ChunkFor, which converts on a cache miss, then picks an idle channel and returns a
 * handle holding the channel and its generation. The calls that take a handle go through
 * ChannelOf, so a handle whose channel has been reused finds nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// The low 8 bits of a handle hold the channel, so channel numbers must stay below 256; the bits
// above hold the generation.
constexpr int kChannelBits = 8;
// Frames converted at a time when no resampling is needed, so the device copy is the only big buffer.
constexpr std::size_t kConvertFrames = 4096;

void FillInt16(const std::vector<float>& samples, std::size_t first, std::size_t count, std::uint8_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t s = AudioClip::ToInt16(samples[first + i]);
        // Copied as bytes because `out` carries no promise of 16-bit alignment; it needs room for
        // two bytes per sample.
        std::memcpy(out + i * sizeof s, &s, sizeof s);
    }
}

// One pass over all of it: a change of rate filters across block edges, so it converts in one piece, in
// a buffer of SDL's worst-case size, trimmed afterwards.
std::uint8_t* ConvertWhole(SDL_AudioCVT& cvt, const std::vector<float>& samples, int& bytes) {
    cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer has to hold the data at its largest, not just the
    // input.
    cvt.buf = static_cast<std::uint8_t*>(SDL_malloc(static_cast<std::size_t>(cvt.len) * cvt.len_mult));
    if (!cvt.buf) return nullptr;
    FillInt16(samples, 0, samples.size(), cvt.buf);
    if (SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    bytes = cvt.len_cvt;
    // Asks for at least one byte, since a realloc to zero may free the block. If shrinking fails
    // the old block is still valid and is returned as it is.
    void* trimmed = SDL_realloc(cvt.buf, static_cast<std::size_t>(std::max(bytes, 1)));
    return static_cast<std::uint8_t*>(trimmed ? trimmed : cvt.buf);
}

// Sample by sample conversions (format, channels) give the same bytes block by block, straight into a
// buffer of the final size.
std::uint8_t* ConvertInBlocks(SDL_AudioCVT& cvt, const std::vector<float>& samples, int channels, int& bytes) {
    // A whole number of frames, so a block never ends between the channels of one frame.
    std::size_t blockSamples = kConvertFrames * static_cast<std::size_t>(channels);
    // `len_ratio` is final size over source size: 1000 mono samples are 2000 bytes, and going to
    // 16-bit stereo at ratio 2 gives 4000. The 0.5 rounds to nearest instead of cutting down.
    std::size_t total = static_cast<std::size_t>(static_cast<double>(samples.size() * sizeof(std::int16_t)) *
                                                 cvt.len_ratio + 0.5);
    auto* out = static_cast<std::uint8_t*>(SDL_malloc(std::max<std::size_t>(total, 1)));
    if (!out) return nullptr;
    std::vector<std::uint8_t> block(blockSamples * sizeof(std::int16_t) * static_cast<std::size_t>(cvt.len_mult));
    std::size_t written = 0;
    for (std::size_t first = 0; first < samples.size(); first += blockSamples) {
        std::size_t count = std::min(blockSamples, samples.size() - first);
        FillInt16(samples, first, count, block.data());
        // Set for every block, because the last one is usually shorter and the converter reads its
        // input size from `len`.
        cvt.buf = block.data();
        cvt.len = static_cast<int>(count * sizeof(std::int16_t));
        // The size was worked out up front, so a block that would run past it fails the conversion
        // before anything is copied.
        if (SDL_ConvertAudio(&cvt) < 0 || written + static_cast<std::size_t>(cvt.len_cvt) > total) {
            SDL_free(out);
            return nullptr;
        }
        std::memcpy(out + written, block.data(), static_cast<std::size_t>(cvt.len_cvt));
        written += static_cast<std::size_t>(cvt.len_cvt);
    }
    bytes = static_cast<int>(written);
    return out;
}

// With the mixer's maximum of 128, a gain of 0.5 gives 64; gains above 1 are held at full volume.
int ToMixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

bool SdlAudioBackend::StartDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    // No driver starts at all: the dummy one keeps timing real without a device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Whichever attempt succeeds adds one to the subsystem's count, which a single
    // SDL_QuitSubSystem later takes back.
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

bool SdlAudioBackend::OpenMixer(std::string& error) {
    // 1024 frames at 44100 Hz is about 23 ms of sound per buffer.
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
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(driver ? driver : "unknown"));
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::function<void(const std::string&)>& message) {
    std::string error;
    bool started = StartDriver();
    // Read straight after the failure, before another SDL call can replace the message.
    if (!started) error = SDL_GetError();
    // The mixer is not tried without a driver, so `error` keeps StartDriver's reason.
    bool opened = started && OpenMixer(error);
    return Finish(started, opened, error, message);
}

SdlAudioBackend::SdlAudioBackend(std::string driver) : _driver(std::move(driver)) {
    // Sized by the count the mixer reports, not the one asked for; the channel loops and ChannelOf
    // take their limit from this vector.
    int channels = Mix_AllocateChannels(kChannels);
    _generation.assign(static_cast<std::size_t>(channels), 0);
}

// The order matters: -1 halts every channel so the mixer no longer reads a chunk when it is freed,
// then the mixer closes, and the subsystem taken by StartDriver is released last.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : _chunks) Mix_FreeChunk(cached.chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ConvertedChunk(const AudioClip& clip) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Asks what the device really runs at, which may differ from what OpenMixer requested.
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(), format,
                          static_cast<Uint8>(channels), frequency) < 0)
        return nullptr;
    const std::vector<float>& samples = clip.samples();
    int bytes = 0;
    std::uint8_t* buffer = frequency == clip.sampleRate() ? ConvertInBlocks(cvt, samples, clip.channels(), bytes)
                                                          : ConvertWhole(cvt, samples, bytes);
    if (!buffer) return nullptr;
    // The mixer takes this buffer without copying it and does not own it yet, so on failure it
    // must be freed here.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the buffer with the chunk
    return chunk;
}

std::size_t SdlAudioBackend::CachedChunkBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, cached] : _chunks) bytes += cached.chunk->alen;
    return bytes;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // Pitches that round to the same hundredth share a chunk: 1.004 gives key 100 and plays the
    // clip unresampled, while 1.006 gives 101.
    auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 100.0f)));
    if (auto it = _chunks.find(key); it != _chunks.end()) {
        it->second.lastUse = ++_uses;
        return it->second.chunk;
    }
    bool ownPitch = key.second == 100;
    Mix_Chunk* chunk = ownPitch ? ConvertedChunk(*clip) : ConvertedChunk(clip->Resampled(pitch));
    if (!chunk) return nullptr;
    // Asked only once the conversion has succeeded, since the samples may be gone afterwards. The
    // answer is stored so that TrimSpareChunks never frees a chunk that cannot be rebuilt.
    bool onlyCopy = ownPitch && clip->ReleaseSamples();
    _chunks.emplace(key, CachedChunk{clip, chunk, onlyCopy, ++_uses});
    // The new chunk is not playing yet and would look spare, so it is named as the one to keep.
    TrimSpareChunks(chunk);
    return chunk;
}

bool SdlAudioBackend::IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (std::size_t channel = 0; channel < _generation.size(); ++channel) {
        int c = static_cast<int>(channel);
        // A channel still reports its last chunk after it ends, so the pointer counts only while
        // the channel plays.
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    }
    return false;
}

void SdlAudioBackend::TrimSpareChunks(const Mix_Chunk* keep) {
    std::size_t spare = 0;
    for (const auto& [key, cached] : _chunks)
        if (!cached.onlyCopy) spare += cached.chunk->alen;
    // The budget of 524288 bytes is about 3 s of 16-bit stereo at 44100 Hz. Playing chunks count
    // towards it but cannot be freed, so the total may stay above it.
    while (spare > kSpareChunkBytes) {
        auto oldest = _chunks.end();
        for (auto it = _chunks.begin(); it != _chunks.end(); ++it) {
            const CachedChunk& c = it->second;
            if (c.onlyCopy || c.chunk == keep || IsChunkPlaying(c.chunk)) continue;
            if (oldest == _chunks.end() || c.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == _chunks.end()) return;  // the rest are playing
        // The size must be read before the chunk is freed.
        spare -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        _chunks.erase(oldest);
    }
}

VoiceHandle SdlAudioBackend::StartVoice(const VoiceStart& start) {
    // Written as a negation so that a NaN pitch is refused along with zero and negative ones.
    if (!start.clip || start.clip->frames() == 0 || !(start.pitch > 0)) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(start.clip, start.pitch);
    if (!chunk) return kNoVoice;
    // The channel is chosen here so its volume is set before the first sample mixes.
    int channel = FreeChannel();
    if (channel < 0) return kNoVoice;  // all busy: the newest request is the one dropped
    Mix_Volume(channel, ToMixVolume(start.gain));
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) return kNoVoice;
    // Raised only after the play succeeds, which makes older handles to this channel stale.
    // Channel 3 at generation 2 gives 2 * 256 + 3 = 515.
    std::uint32_t generation = ++_generation[static_cast<std::size_t>(channel)];
    return (static_cast<VoiceHandle>(generation) << kChannelBits) | static_cast<VoiceHandle>(channel);
}

int SdlAudioBackend::FreeChannel() const {
    for (std::size_t channel = 0; channel < _generation.size(); ++channel)
        if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    return -1;
}

int SdlAudioBackend::ChannelOf(VoiceHandle voice) const {
    // Undoes the packing in StartVoice: 515 splits into channel 3 and generation 2, and is
    // accepted only while channel 3 is still at generation 2.
    auto channel = static_cast<std::size_t>(voice & ((1u << kChannelBits) - 1));
    auto generation = static_cast<std::uint32_t>(voice >> kChannelBits);
    if (voice == kNoVoice || channel >= _generation.size() || _generation[channel] != generation) return -1;
    return static_cast<int>(channel);
}

void SdlAudioBackend::StopVoice(VoiceHandle voice) {
    // The generation still matches after a sound ends, until the channel is reused, so playing is
    // checked separately.
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVoiceGain(VoiceHandle voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) Mix_Volume(channel, ToMixVolume(gain));
}

const Mix_Chunk* SdlAudioBackend::ChunkOf(VoiceHandle voice) const {
    int channel = ChannelOf(voice);
    // An idle channel may still name a chunk that TrimSpareChunks has freed, so it is not asked
    // for one.
    return channel >= 0 && Mix_Playing(channel) ? Mix_GetChunk(channel) : nullptr;
}

bool SdlAudioBackend::IsVoicePlaying(VoiceHandle voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
