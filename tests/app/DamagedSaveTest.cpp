// A save cut off in the middle (the machine died while the old format wrote in place, or the disk filled)
// must never stop the game: it is kept aside and the game starts on defaults.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/app/Application.h"
#include "game/economy/EncryptedPrefs.h"

namespace {

namespace fs = std::filesystem;

class DamagedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cogwork-damaged-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    int RunHeadless(int frames) {
        game::CommandLineOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = _dir.string();
        options.contentDir = COGWORK_TEST_CONTENT_DIR;
        options.seed = 1;
        game::Application app(options, _out, _err);
        return app.Run();
    }

    fs::path _dir;
    std::ostringstream _out, _err;
};

}  // namespace

TEST_F(DamagedSaveTest, CutOffSaveIsMovedAsideAndTheGameStarts) {
    const std::string cutOff = R"({"version": 1, "values": {"soft_money": "sRJfncm2Ys)";
    std::ofstream(_dir / "prefs.json") << cutOff;
    EXPECT_EQ(RunHeadless(30), 0);
    ASSERT_TRUE(fs::exists(_dir / "prefs.json.corrupt"));
    std::ifstream kept(_dir / "prefs.json.corrupt");
    std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, cutOff) << "the damaged file is kept as it was";
    EXPECT_NE(_err.str().find("prefs.json"), std::string::npos) << "the player is told which file: " << _err.str();
    // The new save the run wrote at shutdown is whole again.
    ASSERT_TRUE(fs::exists(_dir / "prefs.json"));
    std::ifstream fresh(_dir / "prefs.json");
    std::string freshText((std::istreambuf_iterator<char>(fresh)), std::istreambuf_iterator<char>());
    EXPECT_EQ(freshText.find("sRJfncm2Ys\""), std::string::npos);
}

// A number too large for a double once ended the run with status 70 and an empty save over the old one.
TEST_F(DamagedSaveTest, ANumberNoDoubleHoldsIsADamagedSaveNotACrash) {
    const std::string huge = R"({"version": 1, "values": {"best_waves": 1e400, "soft_money": "x"}})";
    std::ofstream(_dir / "prefs.json") << huge;
    EXPECT_EQ(RunHeadless(30), 0) << _err.str();
    ASSERT_TRUE(fs::exists(_dir / "prefs.json.corrupt"));
    std::ifstream kept(_dir / "prefs.json.corrupt");
    std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, huge);
    EXPECT_NE(_err.str().find("prefs.json"), std::string::npos) << _err.str();
}
