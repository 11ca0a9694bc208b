/*
 * Feeds JSON texts to SoundDefinitionParser and checks both outcomes. A faulty text must throw a
 * SoundDefinitionError that carries the file name, the path of the field and a readable problem. A
 * good text must yield definitions with the defaults filled in and each sequence spread out into
 * timed layers. The faulty texts are rows of one table run through a single parameterised test,
 * and small helpers wrap a fragment in an otherwise valid document, so that a row shows little but
 * its own fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SoundDefinitionParser.h"

namespace {

using engine::SoundDefinitionError;
using engine::SoundDefinitionParser;
using engine::Waveform;

// Handed to ParseText beside the text, as the name that errors have to report.
const char* kFile = "sounds/test.json";

// The fragment follows a comma and must hold at least one field, or the text would end in ", }"
// and fail as JSON before the check under test. Whatever goes in here is reported under sounds[0].
std::string OneSound(const std::string& fields) {
    return R"({"sounds": [{"name": "A", "group": "Sound", "volume": 1, "loop": false, )" + fields + "}]}";
}
// The fragment becomes the inside of the only layer, so its faults are reported under
// sounds[0].layers[0].
std::string OneLayer(const std::string& fields) { return OneSound(R"("layers": [{)" + fields + "}]"); }
// The same for a note sequence, reported under sounds[0].sequences[0].
std::string OneSequence(const std::string& fields) { return OneSound(R"("sequences": [{)" + fields + "}]"); }
// The fields of a complete layer, without the braces. Rows append an optional field that starts
// with its own comma, as in kSine + R"(, "duty": 0.3)", so the required fields cannot be what
// fails.
const std::string kSine = R"("wave": "sine", "freq": 440, "duration": 0.1)";

// One faulty text and the error it must give. The path is compared whole, the problem only as a
// substring, so the wording around it may change without touching the table.
struct BadCase {
    // Ends up in the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* label;
    std::string text;
    std::string field;    // the field path the message must name
    std::string problem;  // and a part of what it says
};

class MalformedDefinitionTest : public ::testing::TestWithParam<BadCase> {};

// Succeeds only by way of the catch block: when the parser accepts the text, FAIL ends the test
// and prints that text. An exception of some other type is not caught here and gtest reports it as
// a failure.
TEST_P(MalformedDefinitionTest, NamesTheFileAndTheField) {
    const BadCase& c = GetParam();
    try {
        SoundDefinitionParser::ParseText(c.text, kFile);
        FAIL() << "accepted: " << c.text;
    } catch (const SoundDefinitionError& e) {
        EXPECT_EQ(e.file(), kFile);
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // whether the message starts with "sounds/test.json: ".
        EXPECT_EQ(std::string(e.what()).rfind(std::string(kFile) + ": ", 0), 0u) << e.what();
    }
}

// Rows go from the root down to sounds, layers and sequences, then to rules that span several
// fields. Paths count from zero: in "- ~ C4" the hold is notes[1], and the rest before it gives it
// nothing to hold. The early sound rows have no layers either, so they also expect the named field
// to be reported ahead of that. LengthCutsOneShot sets a length of 0.05 against a layer of 0.1,
// while a looping sound must state its length even when its layer has a duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDefinitionTest,
    ::testing::Values(
        BadCase{"NotJson", "{\"sounds\": [", "", "not valid JSON"},
        BadCase{"RootNotObject", "[]", "", "expected an object, got an array"},
        BadCase{"UnknownRootField", R"({"sounds": [], "sound": []})", "", "unknown field \"sound\""},
        BadCase{"NoSounds", "{}", "sounds", "missing"},
        BadCase{"SoundsNotArray", R"({"sounds": {}})", "sounds", "expected an array, got an object"},
        BadCase{"SampleRate", R"({"sampleRate": 100, "sounds": []})", "sampleRate", "100 is out of range"},
        BadCase{"SampleRateFraction", R"({"sampleRate": 44100.5, "sounds": []})", "sampleRate", "whole number"},
        BadCase{"SoundNotObject", R"({"sounds": [3]})", "sounds[0]", "expected an object, got a number"},
        BadCase{"NameMissing", R"({"sounds": [{"group": "Sound", "volume": 1, "loop": false}]})", "sounds[0].name",
                "missing"},
        BadCase{"NameEmpty", R"({"sounds": [{"name": "", "group": "Sound", "volume": 1, "loop": false}]})",
                "sounds[0].name", "must not be empty"},
        BadCase{"UnknownGroup", R"({"sounds": [{"name": "A", "group": "sfx", "volume": 1, "loop": false}]})",
                "sounds[0].group", "unknown group \"sfx\""},
        BadCase{"VolumeRange", R"({"sounds": [{"name": "A", "group": "Sound", "volume": 2, "loop": false}]})",
                "sounds[0].volume", "2 is out of range [0, 1]"},
        BadCase{"VolumeType", R"({"sounds": [{"name": "A", "group": "Sound", "volume": "1", "loop": false}]})",
                "sounds[0].volume", "expected a number, got a string"},
        BadCase{"LoopMissing", R"({"sounds": [{"name": "A", "group": "Sound", "volume": 1}]})", "sounds[0].loop",
                "missing"},
        BadCase{"LoopType", R"({"sounds": [{"name": "A", "group": "Sound", "volume": 1, "loop": 1}]})",
                "sounds[0].loop", "expected true or false"},
        BadCase{"UnknownSoundField", OneSound(R"("sfx": 1)"), "sounds[0]", "unknown field \"sfx\""},
        BadCase{"NoLayers", OneSound(R"("layers": [])"), "sounds[0]", "at least one layer"},
        BadCase{"LayersNotArray", OneSound(R"("layers": 5)"), "sounds[0].layers", "expected an array"},
        BadCase{"UnknownWave", OneLayer(R"("wave": "sqare", "freq": 440, "duration": 0.1)"),
                "sounds[0].layers[0].wave", "unknown waveform \"sqare\""},
        BadCase{"DurationMissing", OneLayer(R"("wave": "sine", "freq": 440)"), "sounds[0].layers[0].duration",
                "missing"},
        BadCase{"DurationZero", OneLayer(R"("wave": "sine", "freq": 440, "duration": 0)"),
                "sounds[0].layers[0].duration", "out of range"},
        BadCase{"FreqMissing", OneLayer(R"("wave": "saw", "duration": 0.1)"), "sounds[0].layers[0].freq", "missing"},
        BadCase{"FreqInaudible", OneLayer(R"("wave": "sine", "freq": 30000, "duration": 0.1)"),
                "sounds[0].layers[0].freq", "30000 is out of range"},
        BadCase{"NoiseWithFreq", OneLayer(R"("wave": "noise", "freq": 440, "duration": 0.1)"),
                "sounds[0].layers[0].freq", "noise has no frequency"},
        BadCase{"UnknownLayerField", OneLayer(kSine + R"(, "pitch": 2)"), "sounds[0].layers[0]",
                "unknown field \"pitch\""},
        BadCase{"EnvelopeTypo", OneLayer(kSine + R"(, "envelope": {"atack": 0.1})"), "sounds[0].layers[0].envelope",
                "unknown field \"atack\""},
        BadCase{"EnvelopeSustain", OneLayer(kSine + R"(, "envelope": {"sustain": 2})"),
                "sounds[0].layers[0].envelope.sustain", "out of range"},
        BadCase{"DutyOnSine", OneLayer(kSine + R"(, "duty": 0.3)"), "sounds[0].layers[0].duty", "square waves only"},
        BadCase{"LowpassEndAlone", OneLayer(kSine + R"(, "lowpassEnd": 300)"), "sounds[0].layers[0].lowpassEnd",
                "needs \"lowpass\""},
        BadCase{"HighpassEndAlone", OneLayer(kSine + R"(, "highpassEnd": 300)"),
                "sounds[0].layers[0].highpassEnd", "needs \"highpass\""},
        BadCase{"HighpassRange", OneLayer(kSine + R"(, "highpass": 5)"), "sounds[0].layers[0].highpass",
                "out of range"},
        BadCase{"VibratoRateMissing", OneLayer(kSine + R"(, "vibrato": {"depth": 1})"),
                "sounds[0].layers[0].vibrato.rate", "missing"},
        BadCase{"UnknownNote", OneSequence(R"("wave": "sine", "step": 0.1, "notes": "C4 H4")"),
                "sounds[0].sequences[0].notes[1]", "unknown note \"H4\""},
        BadCase{"HoldWithoutNote", OneSequence(R"("wave": "sine", "step": 0.1, "notes": "- ~ C4")"),
                "sounds[0].sequences[0].notes[1]", "no note comes before it"},
        BadCase{"NoiseNote", OneSequence(R"("wave": "noise", "step": 0.1, "notes": "x C4")"),
                "sounds[0].sequences[0].notes[1]", "noise takes \"x\""},
        BadCase{"NoiseTransposed", OneSequence(R"("wave": "noise", "step": 0.1, "notes": "x", "transpose": 2)"),
                "sounds[0].sequences[0]", "no pitch to transpose"},
        BadCase{"NoNotes", OneSequence(R"("wave": "sine", "step": 0.1, "notes": " | ")"),
                "sounds[0].sequences[0].notes", "no notes"},
        BadCase{"StepMissing", OneSequence(R"("wave": "sine", "notes": "C4")"), "sounds[0].sequences[0].step",
                "missing"},
        BadCase{"RepeatFraction", OneSequence(R"("wave": "sine", "step": 0.1, "notes": "C4", "repeat": 1.5)"),
                "sounds[0].sequences[0].repeat", "whole number"},
        BadCase{"BendPastAudible", OneSequence(R"("wave": "sine", "step": 0.1, "notes": "C9", "bend": 4)"),
                "sounds[0].sequences[0].bend", "past 20000 Hz"},
        BadCase{"LengthCutsOneShot", OneSound(R"("length": 0.05, "layers": [{)" + kSine + "}]"),
                "sounds[0].length", "cuts off"},
        BadCase{"LoopWithoutLength",
                R"({"sounds": [{"name": "A", "group": "Music", "volume": 1, "loop": true, "layers": [{)" + kSine +
                    "}]}]}",
                "sounds[0].length", "a loop needs its seam"},
        BadCase{"DuplicateName",
                R"({"sounds": [{"name": "A", "group": "Sound", "volume": 1, "loop": false, "layers": [{)" + kSine +
                    R"(}]}, {"name": "A", "group": "Sound", "volume": 1, "loop": false, "layers": [{)" + kSine +
                    "}]}]}",
                "sounds[1].name", "defined twice (first at sounds[0])"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.label; });

// The layer gives only wave, freq and duration and the root gives no sampleRate, so the other
// values checked here are the parser's defaults.
TEST(SoundDefinitionParserTest, ReadsASoundWithDefaults) {
    auto set = SoundDefinitionParser::ParseText(OneLayer(kSine), kFile);
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(set.sounds.size(), 1u);
    const auto& d = set.sounds[0];
    EXPECT_EQ(set.sampleRate, 44100);
    EXPECT_EQ(d.name, "A");
    EXPECT_FALSE(d.playOnAwake);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].wave, Waveform::Sine);
    // With no end frequency in the text, the end takes the value of freq and not zero, which would
    // make each plain tone a falling sweep.
    EXPECT_FLOAT_EQ(d.layers[0].freqEnd, 440);  // unswept
    EXPECT_FLOAT_EQ(d.layers[0].lowpass, 0);
    EXPECT_FLOAT_EQ(d.layers[0].highpass, 0);
}

// Traces one pattern through the grid. With a step of 0.1 from second 1, A4 takes step 0, the hold
// step 1, the rest step 2 and C#5 step 3. Two notes played twice make four layers, in the order
// they sound.
TEST(SoundDefinitionParserTest, SequencesBecomeOneLayerPerNoteOnTheirGrid) {
    auto set = SoundDefinitionParser::ParseText(
        OneSequence(R"("wave": "square", "step": 0.1, "gate": 0.5, "start": 1, "repeat": 2, "transpose": 12,
                       "notes": "A4 ~ | - C#5")"),
        kFile);
    const auto& layers = set.sounds[0].layers;
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_NEAR(layers[0].freq, 880, 1e-3);  // an octave up
    EXPECT_NEAR(layers[0].start, 1.0, 1e-9);
    EXPECT_NEAR(layers[0].duration, 0.1, 1e-9);  // held two steps, gated to half
    // C#5 lies four semitones above A4 and is transposed by the same octave: 880 * 2^(4/12) is
    // about 1108.7 Hz. The tolerance is wider than for the first note.
    EXPECT_NEAR(layers[1].freq, 880 * std::pow(2.0, 4.0 / 12), 1e-2);
    EXPECT_NEAR(layers[1].start, 1.3, 1e-9);  // the bar line takes no time, the rest does
    // A single step of 0.1, gated to half. The gate shortens the sound only; the next start still
    // follows the full step.
    EXPECT_NEAR(layers[1].duration, 0.05, 1e-9);
    // The first pass lasts 4 * 0.1 seconds, so the second begins at 1 + 0.4.
    EXPECT_NEAR(layers[2].start, 1.4, 1e-9);  // the repeat follows the four steps
    // The last note of the second pass, which shows that the sequence's waveform reaches the
    // repeated layers too.
    EXPECT_EQ(layers[3].wave, Waveform::Square);
}

// A file that cannot be opened is reported as an exception with the path as its file, caught here
// as ContentError, and not as an empty set.
TEST(SoundDefinitionParserTest, AMissingFileIsNamed) {
    try {
        SoundDefinitionParser::ParseFile("/nonexistent/sounds.json");
        FAIL();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/sounds.json");
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
}

}  // namespace
