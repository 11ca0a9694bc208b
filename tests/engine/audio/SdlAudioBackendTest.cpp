/*
 * Tests the SDL_mixer backend against a real mixer, normally on SDL's dummy driver. A started
 * voice has its clip turned into a chunk in the device's format, cached by clip and pitch, and
 * played on a mixer channel under a handle of its own. The tests check handles and channels, then
 * compare converted chunks byte for byte with what SDL_mixer makes of the same clip as a WAV, and
 * finally check cache eviction and opening the device. The driver is chosen through a process-wide
 * environment variable, so it must be set before a backend is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using engine::SdlAudioBackend;

// Opens a fresh backend for each test, so cached chunks and busy channels do not carry over.
// Messages from opening are collected to explain a failure.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    // No sound card here: the dummy driver mixes in real time without one. Left as set when the caller
    // chose a driver.
    static void SetUpTestSuite() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        backend = SdlAudioBackend::Open([this](const std::string& text) { messages += text; });
        ASSERT_NE(backend, nullptr) << messages;
    }

    // Fills in just the clip, pitch and gain; the remaining settings keep the defaults of
    // VoiceStart, and a test that needs a loop sets it afterwards.
    static engine::VoiceStart Start(const std::shared_ptr<const engine::AudioClip>& clip, float pitch = 1) {
        engine::VoiceStart start;
        start.clip = clip;
        start.pitch = pitch;
        start.gain = 0.5f;
        return start;
    }

    // Five seconds long because the mixer runs in real time: a voice must still be playing when a
    // test asks about it a moment later.
    std::shared_ptr<const engine::AudioClip> clip =
        std::make_shared<const engine::AudioClip>("tone", 44100, 1, std::vector<float>(44100 * 5, 0.25f));
    std::unique_ptr<SdlAudioBackend> backend;
    std::string messages;
};

TEST_F(SdlAudioBackendTest, OpensTheMixerAndPlaysAnInMemoryWav) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The part after the colon depends on the driver in use.
    EXPECT_EQ(backend->Name().rfind("sdl_mixer:", 0), 0u);
    engine::VoiceHandle voice = backend->StartVoice(Start(clip));
    ASSERT_NE(voice, engine::kNoVoice);
    EXPECT_TRUE(backend->IsVoicePlaying(voice));
    backend->SetVoiceGain(voice, 0.1f);
    backend->StopVoice(voice);
    EXPECT_FALSE(backend->IsVoicePlaying(voice));
}

TEST_F(SdlAudioBackendTest, CachesOneConvertedChunkPerClipAndHundredthOfPitch) {
    backend->StartVoice(Start(clip));
    backend->StartVoice(Start(clip));
    backend->StartVoice(Start(clip, 0.8f));
    // Three voices but two chunks: both starts at pitch 1 share one, and pitch 0.8 needs its own.
    EXPECT_EQ(backend->CachedChunks(), 2u);
}

TEST_F(SdlAudioBackendTest, AReusedChannelIsNotMistakenForAnEndedVoice) {
    engine::VoiceHandle first = backend->StartVoice(Start(clip));
    backend->StopVoice(first);
    engine::VoiceHandle second = backend->StartVoice(Start(clip));  // takes the same free channel
    ASSERT_NE(second, engine::kNoVoice);
    // The handle must differ even though the channel is the same, or the stale stop below would
    // silence the new voice.
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend->IsVoicePlaying(first));
    backend->StopVoice(first);  // stale: must leave the new voice alone
    EXPECT_TRUE(backend->IsVoicePlaying(second));
}

TEST_F(SdlAudioBackendTest, EmptyClipsAndAFullMixerStartNothing) {
    auto empty = std::make_shared<const engine::AudioClip>("empty", 44100, 1, std::vector<float>{});
    EXPECT_EQ(backend->StartVoice(Start(empty)), engine::kNoVoice);
    EXPECT_EQ(backend->StartVoice(Start(nullptr)), engine::kNoVoice);
    // The clips outlast the loop, so no channel frees itself and the next start finds the mixer
    // full.
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ASSERT_NE(backend->StartVoice(Start(clip)), engine::kNoVoice);
    EXPECT_EQ(backend->StartVoice(Start(clip)), engine::kNoVoice);
}

// The device's bytes of a chunk, to compare two chunks by what the mixer would play.
std::vector<std::uint8_t> BytesOf(const Mix_Chunk* chunk) {
    // A failed load yields no bytes, so callers can tell it from a real chunk by an empty result.
    // Otherwise the bytes are copied, because the callers here may free the chunk while still
    // using them.
    if (!chunk) return {};
    return std::vector<std::uint8_t>(chunk->abuf, chunk->abuf + chunk->alen);
}

// The reference result: SDL_mixer's own loader converts the clip's WAV to the device format. The
// last argument makes the loader close the stream, and wav has to stay alive until loading is done
// because the stream only points into it.
std::vector<std::uint8_t> MixerBytesOfWav(const engine::AudioClip& clip) {
    std::vector<std::uint8_t> wav = clip.ToWav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    std::vector<std::uint8_t> bytes = BytesOf(chunk);
    Mix_FreeChunk(chunk);
    return bytes;
}

std::vector<std::uint8_t> ConvertedBytes(const engine::AudioClip& clip) {
    // The chunk returned here belongs to the caller, so it is freed once its bytes are copied.
    Mix_Chunk* chunk = SdlAudioBackend::ConvertedChunk(clip);
    std::vector<std::uint8_t> bytes = BytesOf(chunk);
    Mix_FreeChunk(chunk);
    return bytes;
}

// Every value a sample can take on its way to 16 bits, over more frames than one conversion block.
std::vector<float> AwkwardSamples(std::size_t count) {
    // These cover both limits, values beyond them, values just inside, tiny ones that test
    // rounding, and NaN and infinity, which a careless conversion to integer would leave
    // undefined.
    const float edges[] = {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.99999f, -0.99999f, 1e-5f, -1e-5f, 0.5f,
                           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    std::vector<float> samples(count);
    // After the twelve edge values comes a sine of amplitude 1.1, so clamping is also needed now
    // and then deep inside later blocks. A count below twelve simply takes the first few edges.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = i < std::size(edges) ? edges[i] : std::sin(static_cast<float>(i) * 0.37f) * 1.1f;
    return samples;
}

TEST_F(SdlAudioBackendTest, ConvertedChunksHoldTheBytesTheMixerMakesOfTheClipAsAWav) {
    struct Case {
        const char* name;
        int sampleRate;
        int channels;
        std::size_t samples;
    };
    // The last number counts samples over all channels: the stereo case has 8202 samples, which is
    // 4101 frames, five more than a block of 4096. The leftovers exercise a partly filled last
    // block.
    const Case cases[] = {
        {"mono, several blocks and a part", 44100, 1, 3 * 4096 + 17},
        {"stereo, several blocks", 44100, 2, 2 * (4096 + 5)},
        {"one frame", 44100, 1, 1},
        {"another rate, resampled by SDL", 22050, 1, 5000},
    };
    for (const Case& c : cases) {
        engine::AudioClip clip(c.name, c.sampleRate, c.channels, AwkwardSamples(c.samples));
        std::vector<std::uint8_t> expected = MixerBytesOfWav(clip);
        // Without this, a failure on both sides would compare two empty vectors and pass.
        ASSERT_FALSE(expected.empty()) << c.name << ": " << Mix_GetError();
        EXPECT_EQ(ConvertedBytes(clip), expected) << c.name;
    }
}

TEST_F(SdlAudioBackendTest, ASoundPlayedAfterItsSamplesWereDroppedPlaysTheSameBytes) {
    auto render = [] { return AwkwardSamples(9000); };
    auto lazy = std::make_shared<const engine::AudioClip>("lazy", 44100, 9000, render);
    // Made from the same function, so it holds the same samples as the lazy clip and serves as the
    // reference without touching the lazy one's state.
    const engine::AudioClip eager("eager", 44100, 1, render());

    engine::VoiceHandle own = backend->StartVoice(Start(lazy));
    EXPECT_EQ(BytesOf(backend->ChunkOf(own)), MixerBytesOfWav(eager));
    EXPECT_FALSE(lazy->HoldsSamples()) << "the chunk is the only copy";
    backend->StopVoice(own);

    // A new pitch needs a new chunk, and the samples were dropped after the first, so they must be
    // rendered again before resampling.
    engine::VoiceHandle pitched = backend->StartVoice(Start(lazy, 0.75f));
    EXPECT_EQ(BytesOf(backend->ChunkOf(pitched)), MixerBytesOfWav(eager.Resampled(0.75f)));
    backend->StopVoice(pitched);

    // Back at pitch 1: whether the chunk is found in the cache or converted anew, the bytes must
    // be the same.
    engine::VoiceHandle again = backend->StartVoice(Start(lazy));
    EXPECT_EQ(BytesOf(backend->ChunkOf(again)), MixerBytesOfWav(eager));
}

TEST_F(SdlAudioBackendTest, SpareChunksStayWithinTheirBudgetAndPlayingOnesAreKept) {
    // Looped so that the voice keeps its chunk in use for the whole test, however long the
    // conversions below take.
    engine::VoiceStart looping = Start(clip, 0.5f);
    looping.loop = true;
    engine::VoiceHandle held = backend->StartVoice(looping);
    const std::vector<std::uint8_t> heldBytes = BytesOf(backend->ChunkOf(held));
    ASSERT_FALSE(heldBytes.empty());
    std::size_t largest = heldBytes.size();
    // Ten pitches from 0.60 to 1.50, each stopped at once so that its chunk becomes spare. With
    // the held one that would be eleven chunks, so fewer than eleven shows that some were evicted.
    for (int hundredths = 60; hundredths <= 150; hundredths += 10) {
        engine::VoiceHandle v = backend->StartVoice(Start(clip, static_cast<float>(hundredths) / 100.0f));
        ASSERT_NE(v, engine::kNoVoice);
        largest = std::max<std::size_t>(largest, backend->ChunkOf(v)->alen);
        backend->StopVoice(v);
    }
    // The held chunk does not count against the spare budget, and the bound leaves room for one
    // more chunk of the largest size seen.
    EXPECT_LE(backend->CachedChunkBytes(), SdlAudioBackend::kSpareChunkBytes + heldBytes.size() + largest);
    EXPECT_LT(backend->CachedChunks(), 11u);
    ASSERT_TRUE(backend->IsVoicePlaying(held));
    EXPECT_EQ(BytesOf(backend->ChunkOf(held)), heldBytes) << "a playing chunk must not be freed";
    EXPECT_EQ(heldBytes, MixerBytesOfWav(clip->Resampled(0.5f)));
}

TEST(SdlAudioBackendOpenTest, ADriverThatCannotOpenFallsBackToTheDummyOne) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // An empty message callback is accepted, and the failed driver still leads to a working
    // backend instead of null.
    auto backend = SdlAudioBackend::Open({});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->driver(), "dummy");
}

TEST(SdlAudioBackendOpenTest, OpenDeviceUsesTheMixerWhenADriverOpens) {
    // Set again with overwrite, because the test above leaves a driver name in the environment
    // that cannot open.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string messages;
    auto audio = engine::AudioSystem::OpenDevice([&](const std::string& text) { messages += text; });
    ASSERT_NE(audio, nullptr);
    // A null silent backend means that the audio system really got the mixer and did not fall back
    // to recording only.
    EXPECT_EQ(audio->silentBackend(), nullptr) << messages;
    EXPECT_EQ(audio->backend().Name(), "sdl_mixer:dummy");
}

}  // namespace
