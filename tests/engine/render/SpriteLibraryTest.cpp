/*
 * Writes a one-sprite index into a temporary folder, loads it through SpriteLibrary and checks the
 * text of the ContentError, with an empty string standing for a load that threw nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/render/SpriteLibrary.h"
#include "support/TempDir.h"

namespace {

using engine::ContentError;
using engine::SpriteLibrary;

class SpriteLibraryTest : public ::testing::Test {
protected:
    void Index(const std::string& file) {
        dir.Write("art/sprites.json", R"({"sprites": [{"name": "a", "file": ")" + file + R"(", "size": [1, 1]}]})");
    }
    // Catches ContentError alone, so an exception of another type escapes and fails the test.
    std::string LoadError() {
        try {
            SpriteLibrary library;
            library.Load(dir.path());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    testing_support::TempDir dir{"cogwork-sprites"};
};

TEST_F(SpriteLibraryTest, AnAuthoredFileLoads) {
    dir.Write("art/a.svg", "<svg/>");
    Index("art/a.svg");
    EXPECT_EQ(LoadError(), "");
}

// A name the file system refuses once escaped as a filesystem_error and aborted the game.
TEST_F(SpriteLibraryTest, FileNamesTheSystemCannotTakeAreContentFaults) {
    // A 304-character name, a 5004-character path and the art directory itself: the index parses
    // in each case, so the fault has to name the sprite's file field.
    for (const std::string& file :
         {std::string(300, 'x') + ".svg", "art/" + std::string(5000, 'y'), std::string("art")}) {
        SCOPED_TRACE(file.size());
        Index(file);
        std::string error = LoadError();
        EXPECT_NE(error.find("sprites[0].file"), std::string::npos) << error;
        EXPECT_NE(error.find("sprites.json"), std::string::npos) << error;
    }
}

}  // namespace
