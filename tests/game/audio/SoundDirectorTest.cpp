/*
 * Tests finding and playing sounds by name. Sounds are child objects, each with an audio source
 * and a SoundManager, and the director lists them when it is added, so most tests create the
 * sounds first and the director afterwards. Play calls go through the director to the sound and
 * end as records in the silent backend, which the tests count. The later tests build the same
 * structure from JSON definitions, both in a running scene and during a scene load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/loop/Engine.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundManager.h"
#include "support/TestScene.h"

namespace {

using engine::AudioRecordKind;
using engine::GameObject;
using game::SoundDirector;
using game::SoundManager;

class SoundDirectorTest : public ::testing::Test {
protected:
    // The engine is declared before the scene, so it exists when this initialiser loads into it;
    // the Sounds object is created after both.
    SoundDirectorTest() : scene(testing_support::LoadScene(e, [](engine::Scene&) {})) {}

    // Each sound's clip is named after the sound plus `tag`, so records tell same-named sounds apart.
    static SoundManager& AddSound(GameObject& parent, const std::string& name, const std::string& tag = "",
                                  bool loop = false) {
        // A quarter of a second of constant signal: 250 samples at 1000 a second.
        auto clip = std::make_shared<const engine::AudioClip>(name + tag, 1000, 1, std::vector<float>(250, 0.5f));
        GameObject& obj = parent.CreateChild(name);
        obj.AddComponent<engine::AudioSource>(clip, 1.0f, loop);
        // Added last, when the object already has its audio source.
        return obj.AddComponent<SoundManager>();
    }
    engine::SilentAudioBackend& silent() { return *e.audio().silentBackend(); }

    engine::Engine e;
    engine::Scene& scene;
    GameObject& sounds = scene.CreateObject("Sounds");
};

// Names are compared exactly: a different case is a different sound, and a trailing space finds
// nothing. Repeated names all stay in the list, hence three entries, but only the first can be
// reached by name.
TEST_F(SoundDirectorTest, LooksUpTheFirstSoundWithExactlyThatName) {
    SoundManager& first = AddSound(sounds, "Sound_Tick", "#1");
    SoundManager& lower = AddSound(sounds, "sound_tick");
    AddSound(sounds, "Sound_Tick", "#2");
    auto& director = sounds.AddComponent<SoundDirector>();
    EXPECT_EQ(director.Sounds.size(), 3u);
    EXPECT_EQ(director.GetSound("Sound_Tick"), &first);
    EXPECT_EQ(director.GetSound("sound_tick"), &lower);
    EXPECT_EQ(director.GetSound("Sound_Tick "), nullptr);
    EXPECT_EQ(director.PlaySound("Sound_Tick"), &first);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_Tick#1"), 1);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_Tick#2"), 0);
}

TEST_F(SoundDirectorTest, AnUnknownNamePlaysNothing) {
    // One real sound is present, so a director that fell back to some other sound would leave a
    // record and fail.
    AddSound(sounds, "Sound_Tick");
    auto& director = sounds.AddComponent<SoundDirector>();
    EXPECT_EQ(director.PlaySound("Sound_Nope"), nullptr);
    EXPECT_EQ(director.PlaySound("Sound_Nope", true), nullptr);
    EXPECT_EQ(director.PlaySoundPitched("Sound_Nope", 0.8f), nullptr);
    director.StopSound("Sound_Nope");
    EXPECT_EQ(director.GetSound(""), nullptr);
    EXPECT_TRUE(silent().records.empty());
}

TEST_F(SoundDirectorTest, ADestroyedSoundIsForgottenAndTheNextOfItsNameTakesOver) {
    SoundManager& first = AddSound(sounds, "Sound_Die", "#1");
    SoundManager& second = AddSound(sounds, "Sound_Die", "#2");
    auto& director = sounds.AddComponent<SoundDirector>();
    scene.Destroy(first.gameObject());
    // The step lets the destruction finish. The destroyed sound's reference must not be used from
    // here on.
    e.Step();
    EXPECT_EQ(director.GetSound("Sound_Die"), &second);
    scene.Destroy(second.gameObject());
    e.Step();
    // With both sounds of that name gone, the lookup gives null and the pitched call plays
    // nothing.
    EXPECT_EQ(director.PlaySoundPitched("Sound_Die", 0.9f), nullptr);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_Die#2"), 0);
}

TEST_F(SoundDirectorTest, CollectsHiddenAndNestedSoundsInHierarchyOrderButNotLaterOnes) {
    GameObject& group = sounds.CreateChild("Lobby");
    // Nested in a group that is then hidden, yet it comes first in the list, because its group was
    // created before the other sound.
    SoundManager& nested = AddSound(group, "Sound_BuyUnit");
    group.SetActive(false);
    SoundManager& top = AddSound(sounds, "Sound_PressButton");
    auto& director = sounds.AddComponent<SoundDirector>();
    ASSERT_EQ(director.Sounds.size(), 2u);
    EXPECT_EQ(director.Sounds[0].Get(), &nested);
    EXPECT_EQ(director.Sounds[1].Get(), &top);
    // Found, but a hidden source plays nothing.
    EXPECT_EQ(director.PlaySound("Sound_BuyUnit"), &nested);
    EXPECT_TRUE(silent().ActiveVoices().empty());

    // The list is made when the director is added; a sound created later is not picked up by
    // itself.
    AddSound(sounds, "Sound_Late");
    EXPECT_EQ(director.GetSound("Sound_Late"), nullptr);
}

TEST_F(SoundDirectorTest, ALoopPlaysUntilStoppedAndStartingItAgainRestartsIt) {
    SoundManager& boss = AddSound(sounds, "Sound_Boss", "", true);
    auto& director = sounds.AddComponent<SoundDirector>();
    EXPECT_EQ(director.PlaySound("Sound_Boss", true), &boss);
    e.RunFrames(90);  // far past the clip's quarter second
    EXPECT_TRUE(boss.isPlaying());
    director.PlaySound("Sound_Boss", true);
    // Two starts but a single active voice: the second call replaced the running loop instead of
    // layering another on top.
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::Play, "Sound_Boss"), 2);
    EXPECT_EQ(silent().ActiveVoices().size(), 1u);
    director.StopSound("Sound_Boss");
    EXPECT_FALSE(boss.isPlaying());
}

// Two plain calls in the same frame both play and leave chatter at 0. Pitched calls behave
// differently, as the second half shows.
TEST_F(SoundDirectorTest, PlainDirectorPlaysSetNoLockoutAndPitchedOnesDo) {
    SoundManager& damage = AddSound(sounds, "Sound_Damage");
    auto& director = sounds.AddComponent<SoundDirector>();
    director.PlaySound("Sound_Damage");
    director.PlaySound("Sound_Damage");
    EXPECT_FLOAT_EQ(damage.chatter(), 0);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_Damage"), 2);
    e.RunFrames(20);
    // Four pitches, 0.7, 0.8, 0.9 and 1.0, in one frame. The first plays and shuts out the other
    // three, so the count goes from 2 to 3, not to 6.
    for (int unit = 0; unit < 4; ++unit) director.PlaySoundPitched("Sound_Damage", 0.7f + 0.1f * unit);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_Damage"), 3);
}

// Two sounds that differ in every setting the director has to carry over: group, volume, looping
// and starting by itself.
const char* kDefinitions = R"({"sounds": [
    {"name": "Sound_A", "group": "Sound", "volume": 0.5, "loop": false,
     "layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]},
    {"name": "Tune", "group": "Music", "volume": 0.3, "loop": true, "playOnAwake": true, "length": 1,
     "layers": [{"wave": "triangle", "freq": 220, "duration": 0.5}]}]})";

TEST_F(SoundDirectorTest, BuildsOneSoundPerDefinitionWithItsSettings) {
    auto library = engine::SoundLibrary::LoadText(kDefinitions, "test.json");
    SoundDirector& director = SoundDirector::BuildFromDefinitions(sounds, library);
    ASSERT_EQ(director.Sounds.size(), 2u);
    SoundManager* a = director.GetSound("Sound_A");
    SoundManager* tune = director.GetSound("Tune");
    // Both pointers are followed below, so the test stops here if either is missing.
    ASSERT_TRUE(a && tune);
    EXPECT_EQ(a->gameObject().parent(), &sounds);
    EXPECT_FLOAT_EQ(a->Volume(), 0.5f);
    EXPECT_EQ(a->Sound->outputGroup(), "Sound");
    EXPECT_FALSE(a->Sound->loop());
    // The source uses the library's own clip object, not a copy of it.
    EXPECT_EQ(a->Sound->clip(), library.Clip("Sound_A"));
    EXPECT_EQ(tune->Sound->outputGroup(), "Music");
    EXPECT_TRUE(tune->Sound->loop());
    EXPECT_TRUE(tune->isPlaying());  // music starts by itself
    EXPECT_FALSE(a->isPlaying());

    // Building again into the same object lists the new sounds too; the first of a name still wins.
    SoundDirector& again = SoundDirector::BuildFromDefinitions(sounds, library);
    EXPECT_EQ(&again, &director);
    // The second build adds two more children and the list is made anew: 2 + 2 = 4. The lookup
    // still returns the sound from the first build.
    EXPECT_EQ(director.Sounds.size(), 4u);
    EXPECT_EQ(director.GetSound("Sound_A"), a);
}

// Here the build runs while the scene is still loading, so the sounds and the director wake as
// part of the load. The list, the volume of 0.5 and the one-shot record show that the sounds were
// ready when the director listed them.
TEST_F(SoundDirectorTest, BuildingInsideASceneWakesTheSoundsBeforeTheDirectorListsThem) {
    auto library = engine::SoundLibrary::LoadText(kDefinitions, "test.json");
    // Set inside the load callback, since the director does not exist before it.
    SoundDirector* built = nullptr;
    testing_support::LoadScene(
        e,
        [&](engine::Scene& s) { built = &SoundDirector::BuildFromDefinitions(s.CreateObject("Sounds"), library); },
        "Built");
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->Sounds.size(), 2u);
    EXPECT_FLOAT_EQ(built->GetSound("Sound_A")->Volume(), 0.5f);
    EXPECT_NE(built->PlaySound("Sound_A"), nullptr);
    EXPECT_EQ(silent().CountRecords(AudioRecordKind::OneShot, "Sound_A"), 1);
}

}  // namespace
