// `cogwork --check-content` lists every problem of a content folder, not only the first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/ContentCheck.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::ContentCheck;
using nlohmann::json;

// Gives each test a private copy of the content in a temporary folder, so a test may damage any
// file without touching the source folder or another test's copy. The tests make their damage
// first and run the check afterwards.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(COGWORK_TEST_CONTENT_DIR, content, fs::copy_options::recursive); }
    // Parses the file, lets the callback change the tree and writes it back. Both streams are
    // temporaries: the write is flushed and closed at the end of its statement, so a check that
    // follows reads the finished file. A file that is missing or no longer JSON makes the parse
    // throw, which fails the test.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) {
        fs::path path = content / file;
        json doc = json::parse(std::ifstream(path));
        edit(doc);
        std::ofstream(path) << doc.dump(2);
    }
    // Looks for a part of a problem, not the whole line, so a test can name just the field or the
    // file and leave the rest of the wording free.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const std::string& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }

    // Declared before content, whose initial value is built from it; members are initialised in
    // this order.
    testing_support::TempDir dir{"cogwork-check"};
    fs::path content = dir / "content";
};

// Reads the source folder itself, not the copy. A clean run returns 0, puts its summary on out and
// leaves err empty.
TEST_F(ContentCheckTest, TheGamesOwnContentHasNoProblems) {
    std::ostringstream out, err;
    EXPECT_EQ(ContentCheck::Run(COGWORK_TEST_CONTENT_DIR, out, err), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos) << out.str();
}

TEST_F(ContentCheckTest, ADamagedCopyGetsEveryProblemListed) {
    // Nine damages spread over six JSON files and one picture. Each has its own entry in expected,
    // so a check that stopped at the first bad field or the first bad file would leave entries
    // missing.
    Edit("defs/employees.json", [](json& j) {
        j["employees"][0]["EnergyPerTick"] = 1000;
        j["employees"][2]["Speed"] = -1e30;
        j["employees"][3]["ItemIcon"] = "no_such_icon";
    });
    Edit("defs/levels.json", [](json& j) { j["levels"][0]["Waves"][2]["EnemyCount"] = 100000; });
    Edit("sounds/sounds.json", [](json& j) { j["sounds"][0]["layers"][0]["duration"] = 1000; });
    Edit("templates/units.json", [](json& j) { j["unit"]["sortingBase"] = 2000000000; });
    Edit("scenes/battle.json", [](json& j) { j["mainGear"]["rpm"] = 1e7; });
    // Common file systems take at most 255 bytes in one name, so a name of over 300 can make the
    // lookup itself fail instead of reporting an absent file. That too has to end as a listed
    // problem.
    Edit("art/sprites.json", [](json& j) { j["sprites"][3]["file"] = "art/" + std::string(300, 'x') + ".svg"; });
    // The sprite list still points at an existing file here; only reading the picture shows that
    // it is no SVG.
    std::ofstream(content / "art" / "units" / "enemy_bug.svg") << "not a picture";

    std::vector<std::string> problems = ContentCheck::Problems(content);
    // The first four entries hold the full message with its range, while the others only name the
    // place, which leaves their wording free.
    const char* expected[] = {
        "employees[0].EnergyPerTick: 1000 is out of range (0 to 4)",
        "employees[2].Speed: -1e+30 is out of range (0 to 20)",
        "employees[3].ItemIcon: unknown sprite \"no_such_icon\"",
        "levels[0].Waves[2].EnemyCount: 100000 is out of range (1 to 500)",
        "sounds[0].layers[0].duration",
        "unit.sortingBase",
        "mainGear.rpm",
        "sprites[3].file",
        "enemy_bug.svg",
    };
    // EXPECT rather than ASSERT, so one run names all the texts that are missing.
    for (const char* text : expected) EXPECT_TRUE(Mentions(problems, text)) << "missing: " << text;
    std::ostringstream out, err;
    EXPECT_EQ(ContentCheck::Run(content, out, err), 2);
    // The summary must give the same count that Problems returns. The text stops at "problem", so
    // it matches the singular and the plural alike.
    EXPECT_NE(out.str().find(std::to_string(problems.size()) + " problem"), std::string::npos) << out.str();
}

TEST_F(ContentCheckTest, AMissingFileIsAProblemNotACrash) {
    // Two files go missing at once, from different folders: the second is named only if the first
    // did not end the check.
    fs::remove(content / "defs" / "levels.json");
    fs::remove(content / "templates" / "units.json");
    std::vector<std::string> problems = ContentCheck::Problems(content);
    EXPECT_TRUE(Mentions(problems, "levels.json")) << problems.size();
    EXPECT_TRUE(Mentions(problems, "units.json")) << problems.size();
}

// The lobby, a returning player's first screen, once went unchecked: a layout it cannot build passed.
TEST_F(ContentCheckTest, TheLobbysLayoutIsCheckedAndNamedByItsRealPath) {
    // The expected text starts with the full path inside the temporary copy, so a message naming
    // the layout in some other way would not match.
    Edit("scenes/lobby.json", [](json& j) { j.erase("topBar"); });
    std::vector<std::string> problems = ContentCheck::Problems(content);
    EXPECT_TRUE(Mentions(problems, (content / "scenes" / "lobby.json").string() + ": topBar"))
        << ::testing::PrintToString(problems);
}

// A floor added to the definitions without a card picture got a blank card on the Floors screen.
TEST_F(ContentCheckTest, AFloorWithoutACardPictureOrWithAnUnknownOneIsAProblem) {
    // The ids come from the content itself, so the test does not depend on what the floors are
    // called.
    json floors = json::parse(std::ifstream(content / "defs" / "floors.json"))["floors"];
    // With a single floor, first and last would be the same id, and the second edit below would
    // put back the picture the first had erased.
    ASSERT_GE(floors.size(), 2u);
    const std::string first = floors.front()["id"], last = floors.back()["id"];
    Edit("scenes/lobby.json", [&](json& j) {
        // Two different faults: the last floor loses its entry altogether, while the first keeps
        // one that names no known sprite.
        j["floors"]["pictures"].erase(last);
        j["floors"]["pictures"][first] = "no_such_picture";
    });
    std::vector<std::string> problems = ContentCheck::Problems(content);
    const std::string layout = (content / "scenes" / "lobby.json").string();
    EXPECT_TRUE(Mentions(problems, layout + ": floors.pictures: no card picture for floor \"" + last + "\""))
        << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, layout + ": floors.pictures." + first + ": unknown sprite \"no_such_picture\""))
        << ::testing::PrintToString(problems);
    EXPECT_EQ(problems.size(), 2u) << "every other floor has its picture: " << ::testing::PrintToString(problems);
}

// A number token no double holds once ended the check with status 70 and no file name.
TEST_F(ContentCheckTest, ANumberTooLargeForADoubleIsAProblemWithItsFileAndField) {
    // 12345.5 is a marker to find again in the text. The number wanted cannot go through the JSON
    // library: as a double it would be infinity, which dump writes as null.
    Edit("defs/employees.json", [](json& j) { j["employees"][1]["Speed"] = 12345.5; });
    fs::path file = content / "defs" / "employees.json";
    std::ifstream in(file);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // 7 is the length of the marker "12345.5". Were the marker not in the text, find would give
    // npos and replace would throw, so the test cannot go on with an undamaged file.
    text.replace(text.find("12345.5"), 7, "1e400");
    std::ofstream(file) << text;
    // A second fault in another file, to show that the unreadable number does not end the check.
    Edit("scenes/battle.json", [](json& j) { j["mainGear"]["rpm"] = 1e7; });
    std::ostringstream out, err;
    EXPECT_EQ(ContentCheck::Run(content, out, err), 2);
    EXPECT_NE(err.str().find(file.string() + ": employees[1].Speed: number out of range"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("rpm"), std::string::npos) << "the check goes on past it: " << err.str();
}

TEST_F(ContentCheckTest, ALobbyWithMoreTabsThanTheBarHoldsIsAProblem) {
    Edit("scenes/lobby.json", [](json& j) {
        // A copy, not a reference: push_back may move the array's elements while the loop is still
        // reading from the tab.
        json tab = j["tabs"][0];
        for (int i = 0; i < 5000; ++i) j["tabs"].push_back(tab);
    });
    std::vector<std::string> problems = ContentCheck::Problems(content);
    // The content has three tabs of its own, and 3 + 5000 gives the 5003 in the message.
    EXPECT_TRUE(Mentions(problems, "tabs: expected 1 to 9 tabs, got 5003")) << ::testing::PrintToString(problems);
}

TEST_F(ContentCheckTest, FilesAndPicturesPastTheirSizeLimitsAreProblems) {
    // Both files stay well formed, the picture with its padding inside an XML comment, so it is
    // size and not syntax that is reported. The JSON comes to 3 * 1024 * 1024 + 11 bytes, shown as
    // 3.0 MB, and the picture to slightly over 2 MB, shown as 2.0 MB.
    std::ofstream(content / "texts.json") << "{\"pad\": \"" << std::string(3 * 1024 * 1024, 'x') << "\"}";
    std::ofstream(content / "art" / "units" / "enemy_bug.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\"><!--" << std::string(2 * 1024 * 1024, 'x') << "--></svg>";
    std::vector<std::string> problems = ContentCheck::Problems(content);
    EXPECT_TRUE(Mentions(problems, (content / "texts.json").string() + ": the file is 3.0 MB; at most 2.0 MB"))
        << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "enemy_bug.svg: the file is 2.0 MB; at most 1.0 MB"))
        << ::testing::PrintToString(problems);
}

}  // namespace
