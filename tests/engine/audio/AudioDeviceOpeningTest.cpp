#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioDeviceOpening.h"

namespace {

using engine::AudioDeviceOpening;

struct DriverCase {
    const char* asked;     // SDL_AUDIODRIVER
    const char* expected;  // the backend's name
};

class AudioDeviceOpeningTest : public ::testing::TestWithParam<DriverCase> {
protected:
    void SetUp() override { SDL_setenv("SDL_AUDIODRIVER", GetParam().asked, 1); }
    void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
    std::string messages;
};

// Opened on a worker, the device is the one Open would have given, fallback included.
TEST_P(AudioDeviceOpeningTest, TakeGivesTheDeviceOpenedMeanwhile) {
    AudioDeviceOpening opening([this](const std::string& text) { messages += text; });
    opening.OpenMeanwhile();
    auto audio = opening.Take();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->silentBackend(), nullptr) << messages;
    EXPECT_EQ(audio->backend().Name(), GetParam().expected);
    EXPECT_EQ(messages, "");
    // A second Take has nothing more to give.
    EXPECT_NE(opening.Take()->silentBackend(), nullptr);
}

// A window that fails to open leaves the opening untaken: the device is closed again, so the next opens.
TEST_P(AudioDeviceOpeningTest, AnOpeningNeverTakenClosesItsDevice) {
    for (bool meanwhile : {false, true}) {
        {
            AudioDeviceOpening abandoned([this](const std::string& text) { messages += text; });
            if (meanwhile) abandoned.OpenMeanwhile();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << meanwhile;
    }
    // Without OpenMeanwhile the device opens in Take.
    AudioDeviceOpening next([this](const std::string& text) { messages += text; });
    EXPECT_EQ(next.Take()->backend().Name(), GetParam().expected) << messages;
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDeviceOpeningTest,
                         ::testing::Values(DriverCase{"dummy", "sdl_mixer:dummy"},
                                           DriverCase{"no-such-driver", "sdl_mixer:dummy"}));

}  // namespace
