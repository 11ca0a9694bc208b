/*
 * Loads folders of sound definitions through SoundLibrary and checks what comes out: which files
 * count, their order, how faults are reported and when clips get their samples. Most tests write
 * small JSON files into a temporary folder of their own. A parameterised suite instead goes
 * through the shipped content and compares each lazily rendered clip with a direct SoundSynth
 * render. The last tests pin down that a clip's length is known before rendering and that work
 * started ahead is finished when the library goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSynth.h"

namespace {

namespace fs = std::filesystem;
using engine::SoundLibrary;

// A whole file with one short sine. The name is pasted into the JSON as it is, so it must not
// contain quotes or backslashes.
std::string Definitions(const std::string& name) {
    return R"({"sounds": [{"name": ")" + name +
           R"(", "group": "Sound", "volume": 0.5, "loop": false,
                "layers": [{"wave": "sine", "freq": 440, "duration": 0.05}]}]})";
}

class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so different tests can run side by side
        // without sharing files.
        dir = fs::temp_directory_path() /
              ("cogwork-sounds-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since a stray .json would be loaded as
        // well.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a library reads it.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    std::string ErrorOf() const {
        std::string error;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns a string.
        EXPECT_FALSE(SoundLibrary::LoadFromFolder(dir, error).has_value());
        return error;
    }

    fs::path dir;
};

// The files are written in reverse, so the expected order can only come from their names. The size
// of 2 shows that the .txt file is passed over.
TEST_F(SoundLibraryTest, LoadsEveryJsonFileInNameOrderAndSynthesisesEachSound) {
    Write("b.json", Definitions("Second"));
    Write("a.json", Definitions("First"));
    Write("notes.txt", "not a definition");
    std::string error;
    auto library = SoundLibrary::LoadFromFolder(dir, error);
    ASSERT_TRUE(library.has_value()) << error;
    ASSERT_EQ(library->size(), 2u);
    EXPECT_EQ(library->definitions()[0].name, "First");
    EXPECT_EQ(library->definitions()[1].name, "Second");
    auto clip = library->Clip("Second");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Second");
    EXPECT_NEAR(clip->Duration(), 0.05, 1e-4);
    // Louder than 0.5 although the definition's volume is 0.5, so that volume is not worked into
    // the samples.
    EXPECT_GT(clip->PeakLevel(), 0.5f);
    // Names are matched with their case.
    EXPECT_EQ(library->Clip("second"), nullptr);
    EXPECT_EQ(library->FindDefinition("Third"), nullptr);
}

// Files are read in name order, so b.json is the one at fault and the message has to point back to
// a.json.
TEST_F(SoundLibraryTest, ANameInTwoFilesNamesBoth) {
    Write("a.json", Definitions("Same"));
    Write("b.json", Definitions("Same"));
    try {
        SoundLibrary::LoadFolder(dir);
        FAIL();
    } catch (const engine::SoundDefinitionError& e) {
        EXPECT_EQ(e.file(), (dir / "b.json").string());
        EXPECT_EQ(e.field(), "sounds[0].name");
        EXPECT_NE(std::string(e.what()).find((dir / "a.json").string()), std::string::npos) << e.what();
    }
}

// One bad file fails the whole load, even with a good one before it.
TEST_F(SoundLibraryTest, AFaultyFileIsReportedWithItsPathAndField) {
    Write("a.json", Definitions("Fine"));
    Write("b.json", R"({"sounds": [{"name": "Bad", "group": "Sound", "volume": 7, "loop": false}]})");
    std::string error = ErrorOf();
    EXPECT_EQ(error.rfind((dir / "b.json").string() + ": sounds[0].volume: ", 0), 0u) << error;
}

TEST_F(SoundLibraryTest, AFolderWithoutDefinitionsOrNoFolderAtAllIsAnError) {
    EXPECT_NE(ErrorOf().find("no sound definition"), std::string::npos);
    fs::remove_all(dir);
    std::string error = ErrorOf();
    EXPECT_EQ(error.rfind(dir.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
}

}  // namespace

namespace {

// Every sound the game ships, loaded lazily, against the same sound rendered at once.
class ShippedSoundTest : public ::testing::TestWithParam<std::string> {
protected:
    // Loaded on first use and then shared by the tests of this suite in the same process.
    static const SoundLibrary& Shipped() {
        static const SoundLibrary library = SoundLibrary::LoadFolder(fs::path(COGWORK_TEST_CONTENT_DIR) / "sounds");
        return library;
    }
};

// Runs while gtest builds its list of tests, before the fixture exists, which is why it loads a
// library of its own.
std::vector<std::string> ShippedNames() {
    std::vector<std::string> names;
    SoundLibrary library = SoundLibrary::LoadFolder(fs::path(COGWORK_TEST_CONTENT_DIR) / "sounds");
    for (const auto& d : library.definitions()) names.push_back(d.name);
    return names;
}

}  // namespace

TEST_P(ShippedSoundTest, ALazyClipKnowsItsLengthAndRendersTheSameSamples) {
    const SoundLibrary& library = Shipped();
    const engine::SoundDefinition* definition = library.FindDefinition(GetParam());
    ASSERT_NE(definition, nullptr);
    auto clip = library.Clip(GetParam());
    engine::AudioClip eager = engine::SoundSynth::Render(*definition);
    // Length and frame count are compared before samples() is called, so they are checked without
    // this test having asked for a render.
    EXPECT_EQ(clip->frames(), eager.frames());
    EXPECT_EQ(clip->Duration(), eager.Duration());
    EXPECT_EQ(clip->samples(), eager.samples());
    EXPECT_TRUE(clip->IsRendered());
}

// Sound names become test names, so gtest needs them to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Content, ShippedSoundTest, ::testing::ValuesIn(ShippedNames()),
                         [](const auto& info) { return info.param; });

TEST_F(SoundLibraryTest, ClipsRenderOnlyWhenTheirSamplesAreAskedFor) {
    Write("a.json", Definitions("Beep"));
    SoundLibrary library = SoundLibrary::LoadFolder(dir);
    auto clip = library.Clip("Beep");
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_NEAR(clip->Duration(), 0.05, 1e-4);
    EXPECT_FALSE(clip->IsRendered()) << "the length alone must not render";
    // The peak can only be found from the samples, so this call is what triggers the rendering.
    EXPECT_GT(clip->PeakLevel(), 0.5f);
    EXPECT_TRUE(clip->IsRendered());
}

TEST_F(SoundLibraryTest, RenderAheadLeavesEveryClipRenderedByTheTimeTheLibraryGoes) {
    Write("a.json", Definitions("One"));
    Write("b.json", Definitions("Two"));
    // Declared outside the inner block so that the clips outlive the library and can be looked at
    // after it is destroyed.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    {
        SoundLibrary library = SoundLibrary::LoadFolder(dir);
        clips = {library.Clip("One"), library.Clip("Two")};
        library.RenderAhead();
        // Asking meanwhile waits for the worker's turn at the clip or renders it here: either way once.
        EXPECT_GT(clips[1]->PeakLevel(), 0.5f);
        // The move happens while rendering may still be going on. At the closing brace the new
        // owner is destroyed, and by then both clips must be done.
        SoundLibrary moved = std::move(library);  // the worker goes with it
    }
    for (const auto& clip : clips) EXPECT_TRUE(clip->IsRendered()) << clip->name();
}
