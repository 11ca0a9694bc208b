#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using engine::SdlAudioBackend;

class SdlAudioBackendTest : public ::testing::Test {
protected:
    // No sound card here: the dummy driver mixes in real time without one. Left as set when the caller
    // chose a driver.
    static void SetUpTestSuite() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        backend = SdlAudioBackend::Open([this](const std::string& text) { messages += text; });
        ASSERT_NE(backend, nullptr) << messages;
    }

    static engine::VoiceStart Start(const std::shared_ptr<const engine::AudioClip>& clip, float pitch = 1) {
        engine::VoiceStart start;
        start.clip = clip;
        start.pitch = pitch;
        start.gain = 0.5f;
        return start;
    }

    std::shared_ptr<const engine::AudioClip> clip =
        std::make_shared<const engine::AudioClip>("tone", 44100, 1, std::vector<float>(44100 * 5, 0.25f));
    std::unique_ptr<SdlAudioBackend> backend;
    std::string messages;
};

TEST_F(SdlAudioBackendTest, OpensTheMixerAndPlaysAnInMemoryWav) {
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
    EXPECT_EQ(backend->CachedChunks(), 2u);
}

TEST_F(SdlAudioBackendTest, AReusedChannelIsNotMistakenForAnEndedVoice) {
    engine::VoiceHandle first = backend->StartVoice(Start(clip));
    backend->StopVoice(first);
    engine::VoiceHandle second = backend->StartVoice(Start(clip));  // takes the same free channel
    ASSERT_NE(second, engine::kNoVoice);
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend->IsVoicePlaying(first));
    backend->StopVoice(first);  // stale: must leave the new voice alone
    EXPECT_TRUE(backend->IsVoicePlaying(second));
}

TEST_F(SdlAudioBackendTest, EmptyClipsAndAFullMixerStartNothing) {
    auto empty = std::make_shared<const engine::AudioClip>("empty", 44100, 1, std::vector<float>{});
    EXPECT_EQ(backend->StartVoice(Start(empty)), engine::kNoVoice);
    EXPECT_EQ(backend->StartVoice(Start(nullptr)), engine::kNoVoice);
    for (int i = 0; i < SdlAudioBackend::kChannels; ++i) ASSERT_NE(backend->StartVoice(Start(clip)), engine::kNoVoice);
    EXPECT_EQ(backend->StartVoice(Start(clip)), engine::kNoVoice);
}

TEST(SdlAudioBackendOpenTest, ADriverThatCannotOpenFallsBackToTheDummyOne) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = SdlAudioBackend::Open({});
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->driver(), "dummy");
}

TEST(SdlAudioBackendOpenTest, OpenDeviceUsesTheMixerWhenADriverOpens) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string messages;
    auto audio = engine::AudioSystem::OpenDevice([&](const std::string& text) { messages += text; });
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->silentBackend(), nullptr) << messages;
    EXPECT_EQ(audio->backend().Name(), "sdl_mixer:dummy");
}

}  // namespace
