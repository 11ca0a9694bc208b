/*
 * Checks the real sound folder of the game rather than made-up clips. The library is loaded once
 * and shared by the tests, which look up each listed name and measure its samples: length,
 * loudness, and how the clip begins and ends. Effects and loops are held to different rules, since
 * an effect must start and end near silence while a loop must join its own start. The last test
 * builds a director from the same library and plays every listed sound by name, reading the
 * results from the silent backend's records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"
#include "support/TestScene.h"

namespace {

using engine::SoundLibrary;

// The sounds game code plays by name, and how long each may sensibly last (pitched ones are played down
// to 0.7, which makes them longer).
struct GameSound {
    const char* name;
    // Upper limit in seconds at the slowest pitch, not at normal speed.
    double maxSeconds;
};

const GameSound kGameSounds[] = {
    {"Sound_Tick", 0.05},      {"Sound_PickGear", 0.3},      {"Sound_DropGear", 0.4},
    {"Sound_BucketGear", 0.8}, {"Sound_MergeGear", 1.0},     {"Sound_Spawn", 0.4},
    {"Sound_Die", 0.8},        {"Sound_Damage", 0.3},        {"Sound_Finish", 3.0},
    {"Sound_CompleteWave", 1.5}, {"Sound_SwitchBG", 1.0},    {"Sound_LoseHeart", 0.8},
    {"Sound_BuyUnit", 0.8},    {"Sound_UpgradeUnit", 1.2},   {"Sound_ReplaceUnit", 0.6},
    {"Sound_PressButton", 0.1}, {"Sound_WindowShow", 0.3},   {"Sound_WindowHide", 0.3},
};
// Kept apart from the effects because they repeat: they get a range of lengths instead of a limit
// each, and a check of the seam instead of quiet ends.
const char* const kLoops[] = {"Sound_Boss", "Music"};

class GameSoundsTest : public ::testing::Test {
protected:
    // Synthesising the whole folder is the slow part; do it once.
    static void SetUpTestSuite() {
        std::string error;
        auto loaded = SoundLibrary::LoadFromFolder(std::string(COGWORK_TEST_CONTENT_DIR) + "/sounds", error);
        // A failed assertion here only leaves this function, so library stays null; that is why
        // every test asserts it first. The loader's error text is printed with the failure.
        ASSERT_TRUE(loaded.has_value()) << error;
        library = std::make_unique<SoundLibrary>(std::move(*loaded));
    }
    static void TearDownTestSuite() { library.reset(); }

    // Biggest jump between neighbouring samples: 0, 0.2, -0.1 gives 0.3. Fewer than two samples
    // give 0.
    static float LargestStep(const std::vector<float>& s) {
        float largest = 0;
        for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        return largest;
    }

    // Static because the framework makes a new fixture object for each test.
    static inline std::unique_ptr<SoundLibrary> library;
};

TEST_F(GameSoundsTest, EveryEffectIsAudibleShortAndStartsAndEndsWithoutAClick) {
    ASSERT_TRUE(library);
    for (const GameSound& sound : kGameSounds) {
        SCOPED_TRACE(sound.name);
        const engine::SoundDefinition* d = library->FindDefinition(sound.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->group, "Sound");
        EXPECT_FALSE(d->loop);
        EXPECT_FALSE(d->playOnAwake);
        auto clip = library->Clip(sound.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Duration(), 0.01);
        // Playing at pitch 0.7 stretches a clip by 1/0.7. A limit of 0.3 seconds therefore allows
        // at most 0.21 seconds at normal speed.
        EXPECT_LE(clip->Duration() / 0.7, sound.maxSeconds);
        EXPECT_GT(clip->PeakLevel(), 0.3f);
        EXPECT_GT(clip->RmsLevel(), 0.05f);
        // A clip that begins or stops far from zero makes a sudden jump out of or into silence,
        // which is heard as a click.
        EXPECT_LT(std::fabs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::fabs(clip->samples().back()), 0.01f);
    }
}

TEST_F(GameSoundsTest, LoopsAreAudibleAndSeamless) {
    ASSERT_TRUE(library);
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const engine::SoundDefinition* d = library->FindDefinition(name);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->loop);
        auto clip = library->Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Duration(), 0.5);
        EXPECT_LE(clip->Duration(), 30.0);
        EXPECT_GT(clip->RmsLevel(), 0.05f);
        const auto& s = clip->samples();
        // Played end to start, the seam is no bigger a step than the clip takes anywhere inside.
        EXPECT_LE(std::fabs(s.back() - s.front()), LargestStep(s));
        // The fixed bound is needed as well: a clip with one big jump inside would let an equally
        // big seam pass the check above.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    }
    EXPECT_EQ(library->FindDefinition("Music")->group, "Music");
    EXPECT_TRUE(library->FindDefinition("Music")->playOnAwake);
    EXPECT_EQ(library->FindDefinition("Sound_Boss")->group, "Sound");
    EXPECT_FALSE(library->FindDefinition("Sound_Boss")->playOnAwake);
}

TEST_F(GameSoundsTest, EverySoundPlaysByNameThroughADirectorBuiltFromTheLibrary) {
    ASSERT_TRUE(library);
    engine::Engine e;
    engine::Scene& scene = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& director = game::SoundDirector::BuildFromDefinitions(scene.CreateObject("Sounds"), *library);
    const auto& silent = *e.audio().silentBackend();
    // Music is already playing although nothing has asked for it, because its definition has
    // playOnAwake set.
    EXPECT_TRUE(director.GetSound("Music")->isPlaying());
    for (const GameSound& sound : kGameSounds) {
        ASSERT_NE(director.PlaySound(sound.name), nullptr) << sound.name;
        // Exactly one record per name shows that the call started that sound's own clip, and
        // started it once.
        EXPECT_EQ(silent.CountRecords(engine::AudioRecordKind::OneShot, sound.name), 1) << sound.name;
    }
    ASSERT_NE(director.PlaySound("Sound_Boss", true), nullptr);
    // A looped sound has to outlast these frames and end only when it is stopped.
    e.RunFrames(240);
    EXPECT_TRUE(director.GetSound("Sound_Boss")->isPlaying());
    director.StopSound("Sound_Boss");
    EXPECT_FALSE(director.GetSound("Sound_Boss")->isPlaying());
}

}  // namespace
