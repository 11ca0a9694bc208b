// Definition files with one fault each: the error names the file and the field path, and loading stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "game/app/GameContent.h"
#include "game/scene/ContentDatabase.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the game's content that a test may damage; it loads the way the game loads it, templates
// and sprites first.
class ContentCopy {
public:
    // The copy is recursive because the definitions sit in a subfolder. The member _dir is built
    // before this body runs, so root() is already usable here.
    ContentCopy() { fs::copy(COGWORK_TEST_CONTENT_DIR, root(), fs::copy_options::recursive); }
    fs::path root() const { return _dir / "content"; }
    fs::path File(const std::string& name) const { return root() / "defs" / name; }
    // Parsing throws on a missing or malformed file, so a test that damages a file as text must
    // not read or edit it afterwards.
    json Read(const std::string& name) const {
        std::ifstream in(File(name));
        return json::parse(in);
    }
    // Reads the file anew on each call, so several edits of one file add up. The output stream is
    // a temporary that closes at the end of its statement, so the whole text is on disk before a
    // later Load.
    void Edit(const std::string& name, const std::function<void(json&)>& edit) const {
        json doc = Read(name);
        edit(doc);
        std::ofstream(File(name)) << doc.dump(2);
    }
    // Builds new content from the files as they are now, and lets a ContentError pass through to
    // the caller.
    std::unique_ptr<game::GameContent> Load() const { return std::make_unique<game::GameContent>(root()); }

private:
    testing_support::TempDir _dir{"cogwork-defs"};
};

// One way to damage a copy of the content and the error it must cause. The file is named relative
// to the definitions folder and must be the one that damage changes, because the reported path is
// compared with it.
struct FaultCase {
    const char* name;
    const char* file;
    std::function<void(const ContentCopy&)> damage;
    const char* field;    // the path reported, empty for faults of the whole file
    const char* problem;  // a part of the message
};
// Test names in listings show the case, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Returns a reference into the document, so changes through it reach the file once Edit writes it
// back. Indexing a json object that is not const adds a missing key as null, so a wrong key here
// would create a field instead of failing.
json& FirstWave(json& doc) { return doc["levels"][0]["Waves"][0]; }

// Each entry makes a single fault, since loading stops at the first error and a second one would
// go unseen. List indices in the paths count from zero: employees[1].Cost is the cost of the
// second employee. The problem is matched as a part of the message, so it holds only the words
// that tell this fault from the others.
const FaultCase kFaults[] = {
    {"MissingFile", "enemies.json", [](const ContentCopy& d) { fs::remove(d.File("enemies.json")); }, "",
     "cannot open"},
    {"NotJson", "floors.json", [](const ContentCopy& d) { std::ofstream(d.File("floors.json")) << "{\"floors\": ["; },
     "", "not valid JSON"},
    {"WrongTypeOfNumber", "employees.json",
     [](const ContentCopy& d) { d.Edit("employees.json", [](json& j) { j["employees"][1]["Cost"] = "twelve"; }); },
     "employees[1].Cost", "expected an integer, got a string"},
    {"DecimalWhereAnIntegerBelongs", "enemies.json",
     [](const ContentCopy& d) { d.Edit("enemies.json", [](json& j) { j["enemies"][2]["KillCost"] = 2.5; }); },
     "enemies[2].KillCost", "expected an integer"},
    {"WrongTypeOfFlag", "enemies.json",
     [](const ContentCopy& d) { d.Edit("enemies.json", [](json& j) { j["enemies"][4]["IsBoss"] = 1; }); },
     "enemies[4].IsBoss", "expected true or false"},
    {"ListIsAnObject", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Waves"] = json::object(); }); },
     "levels[0].Waves", "expected an array"},
    {"MissingRequiredList", "employees.json",
     [](const ContentCopy& d) { d.Edit("employees.json", [](json& j) { j.erase("employees"); }); }, "employees",
     "missing field"},
    {"UnknownTemplate", "enemies.json",
     [](const ContentCopy& d) {
         // The value is a well-formed string, so the fault shows only when the name is looked up
         // among the registered templates.
         d.Edit("enemies.json", [](json& j) { j["enemies"][0]["ItemPrefab"] = "NoSuchThing"; });
     },
     "enemies[0].ItemPrefab", "unknown object template \"NoSuchThing\""},
    {"UnknownSprite", "employees.json",
     [](const ContentCopy& d) { d.Edit("employees.json", [](json& j) { j["employees"][0]["ItemIcon"] = "no_icon"; }); },
     "employees[0].ItemIcon", "unknown sprite"},
    {"UnknownEnemyInAWave", "levels.json",
     [](const ContentCopy& d) {
         // Replaces one entry inside a nested list, so the reported path must carry every index on
         // the way: level 0, wave 2, enemy 1.
         d.Edit("levels.json", [](json& j) { j["levels"][0]["Waves"][2]["EnemyUnits"][1] = "ghost"; });
     },
     "levels[0].Waves[2].EnemyUnits[1]", "no enemy has the id \"ghost\""},
    {"EmployeeWhereAnEnemyBelongs", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { FirstWave(j)["EnemyUnits"][0] = "intern"; }); },
     "levels[0].Waves[0].EnemyUnits[0]", "no enemy"},
    {"UnknownOfferedGear", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { FirstWave(j)["Gear2"] = "golden_gear"; }); },
     "levels[0].Waves[0].Gear2", "no gear has the id"},
    {"UnknownEmployeeOfASpawnGear", "gears.json",
     [](const ContentCopy& d) { d.Edit("gears.json", [](json& j) { j["spawn_gears"][1]["Unit"] = "ceo"; }); },
     "spawn_gears[1].Unit", "no employee has the id \"ceo\""},
    {"SpawnGearWithoutEmployee", "gears.json",
     [](const ContentCopy& d) { d.Edit("gears.json", [](json& j) { j["spawn_gears"][2].erase("Unit"); }); },
     "spawn_gears[2].Unit", "missing field"},
    {"WaveWithoutEnemyKinds", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { FirstWave(j)["EnemyUnits"] = json::array(); }); },
     "levels[0].Waves[0].EnemyUnits", "at least one enemy"},
    {"WaveWithNoEnemies", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Waves"][3]["EnemyCount"] = 0; }); },
     "levels[0].Waves[3].EnemyCount", "at least one enemy"},
    {"LevelWithoutWaves", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Waves"] = json::array(); }); },
     "levels[0].Waves", "at least one wave"},
    {"LevelWithoutFloors", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Floors"] = json::array(); }); },
     "levels[0].Floors", "at least one floor"},
    {"UnknownFloor", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Floors"][1] = "roof"; }); },
     "levels[0].Floors[1]", "no floor has the id \"roof\""},
    {"UnknownMoneyType", "levels.json",
     [](const ContentCopy& d) {
         d.Edit("levels.json", [](json& j) { j["levels"][0]["LevelRewards"][1]["MoneyType"] = "Gold"; });
     },
     "levels[0].LevelRewards[1].MoneyType", "unknown money type"},
    {"DuplicateId", "enemies.json",
     [](const ContentCopy& d) { d.Edit("enemies.json", [](json& j) { j["enemies"][3]["id"] = "bug"; }); },
     "enemies[3].id", "used twice"},
    {"DuplicateEmployeeName", "employees.json",
     [](const ContentCopy& d) { d.Edit("employees.json", [](json& j) { j["employees"][2]["ItemName"] = "Intern"; }); },
     "employees[2].ItemName", "already named \"Intern\""},
    {"NonPositiveResistance", "enemies.json",
     [](const ContentCopy& d) { d.Edit("enemies.json", [](json& j) { j["enemies"][1]["DamageResist"] = 0; }); },
     "enemies[1].DamageResist", "must be positive"},
    {"MisspeltEmployeeField", "employees.json",
     [](const ContentCopy& d) { d.Edit("employees.json", [](json& j) { j["employees"][0]["Cots"] = 12; }); },
     "employees[0].Cots", "unknown field"},
    {"MisspeltWaveField", "levels.json",
     [](const ContentCopy& d) { d.Edit("levels.json", [](json& j) { j["levels"][0]["Waves"][3]["EnemyCont"] = 4; }); },
     "levels[0].Waves[3].EnemyCont", "unknown field"},
};

class ContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Every case works on its own new copy, so no damage carries over to the next. An exception of
// another type is not caught here and GoogleTest reports it as a failure.
TEST_P(ContentFaultTest, NamesTheFileAndTheField) {
    const FaultCase& c = GetParam();
    ContentCopy copy;
    c.damage(copy);
    try {
        copy.Load();
        FAIL() << "the damaged content loaded";
    } catch (const engine::ContentError& e) {
        // Both sides must be spelt alike, because paths are compared as text: the loader has to
        // build the path from the root it was given, just as File does.
        EXPECT_EQ(e.file(), copy.File(c.file).string());
        // For faults of the whole file this also demands that no field is reported.
        EXPECT_EQ(e.field(), c.field);
        std::string message = e.what();
        EXPECT_NE(message.find(copy.File(c.file).string()), std::string::npos) << message;
        // An empty text is found in any message, so the check would prove nothing for faults of
        // the whole file.
        if (*c.field) {
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// The case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(ContentDatabase, ContentFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentDatabase, TheGamesOwnContentLoadsWithItsReferencesResolved) {
    // Declared outside the assertion so that the content outlives it; db and every definition
    // pointer below refer to data owned by this object.
    std::unique_ptr<game::GameContent> content;
    ASSERT_NO_THROW(content = std::make_unique<game::GameContent>(COGWORK_TEST_CONTENT_DIR));
    const game::ContentDatabase& db = content->defs();
    const game::LevelSO* level = db.FirstLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->Waves.empty());
    // The same limits that the fault cases break one at a time, here checked on the real waves.
    for (const game::LevelWaveSO* wave : level->Waves) {
        EXPECT_GE(wave->EnemyCount, 1);
        EXPECT_FALSE(wave->EnemyUnits.empty());
    }
    auto* gear = db.Find<game::GearSpawnSO>("intern_gear");
    ASSERT_NE(gear, nullptr);
    // Compares addresses: the gear must point at the very employee the database holds, not at an
    // equal copy.
    EXPECT_EQ(gear->Unit, db.Find<game::PlayerUnitSO>("intern"));
    EXPECT_EQ(db.Find<game::EnemyUnitSO>("intern"), nullptr) << "lookups check the kind";
}

// Adds an employee and an enemy that have nothing but an id, and removes the enemy count from an
// existing wave, so every value checked below must come from the loader.
TEST(ContentDatabase, OmittedFieldsTakeTheirDefaults) {
    ContentCopy copy;
    // The nested braces build an object with the single field id, which nlohmann's json recognises
    // as a list of key and value pairs.
    copy.Edit("employees.json", [](json& j) { j["employees"].push_back({{"id", "temp"}}); });
    copy.Edit("enemies.json", [](json& j) { j["enemies"].push_back({{"id", "pest"}}); });
    copy.Edit("levels.json", [](json& j) { FirstWave(j).erase("EnemyCount"); });
    auto content = copy.Load();
    const game::ContentDatabase& db = content->defs();
    const auto* temp = db.Find<game::PlayerUnitSO>("temp");
    ASSERT_NE(temp, nullptr);
    // An omitted name falls back to the id. Names must be unique among employees, so such an id
    // must not equal another employee's name.
    EXPECT_EQ(temp->ItemName, "temp");
    EXPECT_EQ(temp->Cost, 12);
    EXPECT_FLOAT_EQ(temp->EnergyPerTick, 0.2f);
    EXPECT_EQ(temp->BuyCost, 20);
    EXPECT_EQ(temp->UpgradeBaseCost, 100);
    EXPECT_FLOAT_EQ(temp->AttackRange, 2);
    EXPECT_FLOAT_EQ(temp->AttackSpeed, 1);
    EXPECT_FLOAT_EQ(temp->Power, 20);
    EXPECT_FLOAT_EQ(temp->DamageResist, 1);
    EXPECT_FLOAT_EQ(temp->Speed, 0.8f);
    const auto* pest = db.Find<game::EnemyUnitSO>("pest");
    ASSERT_NE(pest, nullptr);
    EXPECT_EQ(pest->KillCost, 3);
    EXPECT_FALSE(pest->IsBoss);
    // An omitted count means 3, whereas a count written as 0 is rejected, as the WaveWithNoEnemies
    // case shows.
    EXPECT_EQ(db.FirstLevel()->Waves[0]->EnemyCount, 3);
}

TEST(ContentDatabase, ATemplateIsResolvedByName) {
    ContentCopy copy;
    // This first load needs intact files and serves only to supply the sprites and the templates.
    // Changing the enemy before it would fail, because "Test Enemy" is not registered yet.
    auto content = copy.Load();
    // A copy, so the extra template is added to this registry alone and the loaded content keeps
    // its own.
    engine::TemplateRegistry templates = content->templates();
    // The null builder is enough because the test compares templates and never makes an object
    // from this one.
    templates.Register("Test Enemy", nullptr);
    copy.Edit("enemies.json", [](json& j) { j["enemies"][0]["ItemPrefab"] = "Test Enemy"; });
    // Built directly rather than through GameContent, so that the enlarged registry is the one
    // used to resolve names.
    game::ContentDatabase db(content->sprites(), templates);
    db.Load(copy.root());
    EXPECT_EQ(db.Find<game::EnemyUnitSO>("paperwork")->ItemPrefab, templates.Find("Test Enemy"));
}

}  // namespace
