/*
 * Reads the JSON files under "defs" into typed records and keeps them for lookup by id. Load runs
 * one loader per file; each loader checks its records field by field, turns the ids they mention
 * into pointers, and files the finished records in the member maps and ordered lists. Weapons,
 * units and gears share one id map, while floors and levels have their own. References are
 * resolved while reading, so whatever a record points at, including sprites and templates, must be
 * in place before that record is read.
 */
#include "game/scene/ContentDatabase.h"

#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"
#include "engine/content/JsonReader.h"

namespace game {

using engine::FloatRange;
using engine::IntRange;
using engine::JsonReader;

namespace {

nlohmann::json ReadDefs(const std::filesystem::path& contentDir, const std::string& name) {
    std::filesystem::path path = contentDir / "defs" / name;
    return JsonReader::LoadFile(path, path.string());
}

// Matching is exact and case-sensitive, so "goldcoins" ends in the Fail. No return follows that
// call, so the function relies on Fail never coming back.
MoneyType ParseMoneyType(const JsonReader& r) {
    std::string s = r.AsString();
    if (s == "GoldCoins") return MoneyType::GoldCoins;
    if (s == "Diamonds") return MoneyType::Diamonds;
    if (s == "GoldenBriefcase") return MoneyType::GoldenBriefcase;
    r.Fail("unknown money type \"" + s + "\" (GoldCoins, Diamonds or GoldenBriefcase)");
}

}  // namespace

// Takes ownership of a finished item and hands back a reference of its own concrete type, so
// callers can keep typed pointers without a cast. The id must be new among all items, not just
// those of the same kind: an enemy may not reuse a weapon's id. The duplicate check comes before
// the insert, so the first holder of an id stays in place.
template <class T>
T& ContentDatabase::Store(const JsonReader& r, std::unique_ptr<T> item) {
    // Taken before the move, because the unique_ptr is null afterwards. The object itself stays
    // where it is on the heap, so the reference remains good as the map grows.
    T& ref = *item;
    if (_items.count(item->Id)) r.Field("id").Fail("the id \"" + item->Id + "\" is used twice");
    _items[item->Id] = std::move(item);
    return ref;
}

namespace {

// Every field a record may carry, so a misspelt field name is reported instead of silently ignored.
using Fields = std::vector<std::string>;
// The first list is taken by value, so extending it leaves the shared base list untouched.
Fields Join(Fields a, const Fields& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Fields kItemFields = {"id", "ItemName", "ItemIcon", "ItemPrefab"};
// These constants are built from one another at start-up, in the order they stand here, so a base
// list has to be defined above the lists that join it. The employee list, for example, ends up
// with 4 item, 6 unit and 4 names of its own, 14 in all. A newly read field must be added here
// too, or AllowOnly will not know it.
const Fields kUnitFields = Join(kItemFields, {"AttackRange", "AttackSpeed", "Power", "DamageResist", "Speed", "UnitAttackType"});
const Fields kEmployeeFields = Join(kUnitFields, {"Cost", "EnergyPerTick", "BuyCost", "UpgradeBaseCost"});
const Fields kEnemyFields = Join(kUnitFields, {"KillCost", "IsBoss"});
const Fields kSpawnGearFields = Join(kItemFields, {"SpawnLobbySelectedUnit", "Unit"});
const Fields kTransmitterFields = Join(kItemFields, {"Cost"});
const Fields kFloorFields = {"id", "FloorID", "FloorName", "BackgroundPrefab", "StartDonutsBonus", "StartGearLevel", "StartOfferRefills"};
const Fields kLevelFields = {"id", "LevelID", "PlaceMainGearID", "Floors", "Waves", "LevelRewards"};
const Fields kWaveFields = {"id", "Gear1", "Gear2", "Gear3", "EnemyCount", "EnemySpawnDelay", "IsBossWave", "EnemyUnits"};
const Fields kRewardFields = {"MoneyType", "Amount"};

// What a battle can be played with: wide enough for every value authored and the balance work ahead; past
// these a wave never ends (a speed below zero), employees pile up (energy in the hundreds) or sums overflow.
constexpr FloatRange kAttackRange{0, 20};
// The lower bound is one blow in 100 seconds and keeps the value above zero.
constexpr FloatRange kAttackSpeed{0.01f, 100};  // blows a second
constexpr FloatRange kPower{0, 100000};
constexpr FloatRange kDamageResist{0.01f, 10000};
// At the top speed of 20 the lane is crossed in a quarter of a second.
constexpr FloatRange kSpeed{0, 20};  // world units a second; the lane is five long
constexpr FloatRange kEnergyPerTick{0, 4};
// Also bounds KillCost. The largest price fits 214 times into a 32-bit int.
constexpr IntRange kPrice{0, 10000000};
constexpr IntRange kEnemyCount{1, 500};
constexpr FloatRange kSpawnDelay{0, 600};
constexpr IntRange kNumberId{0, 100000};
constexpr IntRange kReward{0, 1000000};
constexpr IntRange kStartDonuts{0, 100000};
constexpr IntRange kGearLevel{1, 9};
constexpr IntRange kOfferRefills{0, 60};

}  // namespace

// Fills the part common to all items. The id is read first because it doubles as the name when
// ItemName is absent. An unknown sprite or template goes through Report and leaves the pointer
// null, whereas an empty id is a Fail, since the item could not be stored sensibly under it.
void ContentDatabase::ReadItem(const JsonReader& r, GameItemSO& item, bool prefabRequired) {
    item.Id = r.String("id");
    if (item.Id.empty()) r.Field("id").Fail("must not be empty");
    item.ItemName = r.String("ItemName", item.Id);
    if (auto icon = r.OptionalField("ItemIcon")) {
        item.ItemIcon = _sprites.Find(icon->AsString());
        if (!item.ItemIcon) icon->Report("unknown sprite \"" + icon->AsString() + "\"");
    }
    if (auto prefab = r.OptionalField("ItemPrefab")) {
        item.ItemPrefab = _templates.Find(prefab->AsString());
        if (!item.ItemPrefab) prefab->Report("unknown object template \"" + prefab->AsString() + "\"");
    } else if (prefabRequired) {
        r.Field("ItemPrefab");  // reports the missing field
    }
}

// Each field's current value is passed as its default, so whatever the record leaves out keeps the
// value the unit was constructed with.
void ContentDatabase::ReadUnit(const JsonReader& r, UnitSO& unit) {
    unit.AttackRange = r.Float("AttackRange", unit.AttackRange, kAttackRange);
    unit.AttackSpeed = r.Float("AttackSpeed", unit.AttackSpeed, kAttackSpeed);
    unit.Power = r.Float("Power", unit.Power, kPower);
    // Read once without a range so that zero or less gets its own message, then again with the
    // range. A value of 0 stops here; 0.005 passes this test and is left to the lower bound of
    // 0.01.
    if (r.Float("DamageResist", unit.DamageResist) <= 0) r.Field("DamageResist").Fail("must be positive");
    unit.DamageResist = r.Float("DamageResist", unit.DamageResist, kDamageResist);
    unit.Speed = r.Float("Speed", unit.Speed, kSpeed);
    if (auto type = r.OptionalField("UnitAttackType")) {
        unit.UnitAttackType = _sprites.Find(type->AsString());
        if (!unit.UnitAttackType) type->Report("unknown sprite \"" + type->AsString() + "\"");
    }
}

void ContentDatabase::LoadWeapons(const JsonReader& root) {
    for (const JsonReader& r : root.OptionalArrayField("weapons")) {
        // Each record gets its own Attempt, inside the one Load puts round the file. A Fail skips
        // the rest of the lambda, so a record that fails never reaches Store.
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kItemFields);
            auto w = std::make_unique<WeaponSO>();
            ReadItem(r, *w, true);
            Store(r, std::move(w));
        });
    }
}

void ContentDatabase::LoadEmployees(const JsonReader& root) {
    // Lives for the whole list and covers employees only. Since the name falls back to the id, an
    // employee "bob" without an ItemName clashes with another whose ItemName is "bob".
    std::set<std::string> names;
    for (const JsonReader& r : root.ArrayField("employees")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kEmployeeFields);
            auto u = std::make_unique<PlayerUnitSO>();
            ReadItem(r, *u, false);
            ReadUnit(r, *u);
            u->Cost = r.Int("Cost", u->Cost, kPrice);
            u->EnergyPerTick = r.Float("EnergyPerTick", u->EnergyPerTick, kEnergyPerTick);
            u->BuyCost = r.Int("BuyCost", u->BuyCost, kPrice);
            u->UpgradeBaseCost = r.Int("UpgradeBaseCost", u->UpgradeBaseCost, kPrice);
            // Saved progress is keyed by the name, so two employees may not share one.
            if (!names.insert(u->ItemName).second)
                r.Field("ItemName").Fail("another employee is already named \"" + u->ItemName + "\"");
            // Store runs before push_back, so a duplicate id never enters the list. The list keeps
            // file order and only borrows the pointer; the item map owns the unit.
            _employeeList.push_back(&Store(r, std::move(u)));
        });
    }
}

void ContentDatabase::LoadEnemies(const JsonReader& root) {
    for (const JsonReader& r : root.ArrayField("enemies")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kEnemyFields);
            auto u = std::make_unique<EnemyUnitSO>();
            ReadItem(r, *u, false);
            ReadUnit(r, *u);
            u->KillCost = r.Int("KillCost", u->KillCost, kPrice);
            u->IsBoss = r.Bool("IsBoss", u->IsBoss);
            _enemyList.push_back(&Store(r, std::move(u)));
        });
    }
}

void ContentDatabase::LoadGears(const JsonReader& root) {
    for (const JsonReader& r : root.OptionalArrayField("spawn_gears")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kSpawnGearFields);
            auto g = std::make_unique<GearSpawnSO>();
            ReadItem(r, *g, false);
            g->SpawnLobbySelectedUnit = r.Bool("SpawnLobbySelectedUnit", false);
            if (auto unit = r.OptionalField("Unit")) {
                // Needs the employees to be loaded already. A Unit that is given must exist even
                // when SpawnLobbySelectedUnit is true.
                g->Unit = Find<PlayerUnitSO>(unit->AsString());
                if (!g->Unit) unit->Fail("no employee has the id \"" + unit->AsString() + "\"");
            } else if (!g->SpawnLobbySelectedUnit) {
                r.Field("Unit");  // a spawn gear needs a unit unless it takes the squad's
            }
            Store(r, std::move(g));
        });
    }
    for (const JsonReader& r : root.OptionalArrayField("transmitters")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kTransmitterFields);
            auto g = std::make_unique<GearTransmitterSO>();
            ReadItem(r, *g, false);
            g->Cost = r.Int("Cost", g->Cost, kPrice);
            auto& stored = Store(r, std::move(g));
            // The first transmitter stored becomes the default, so the order in the file matters;
            // later ones do not replace it.
            if (!_defaultTransmitter) _defaultTransmitter = &stored;
        });
    }
}

void ContentDatabase::LoadFloors(const JsonReader& root) {
    for (const JsonReader& r : root.ArrayField("floors")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kFloorFields);
            auto f = std::make_unique<FloorSO>();
            f->Id = r.String("id");
            f->FloorID = r.Int("FloorID", 0, kNumberId);
            f->FloorName = r.String("FloorName");
            f->StartDonutsBonus = r.Int("StartDonutsBonus", 0, kStartDonuts);
            f->StartGearLevel = r.Int("StartGearLevel", 1, kGearLevel);
            f->StartOfferRefills = r.Int("StartOfferRefills", 0, kOfferRefills);
            if (auto bg = r.OptionalField("BackgroundPrefab")) {
                f->BackgroundPrefab = _templates.Find(bg->AsString());
                if (!f->BackgroundPrefab) bg->Report("unknown object template \"" + bg->AsString() + "\"");
            }
            // Checked before the list and the map are touched, so a repeated id changes neither.
            if (_floors.count(f->Id)) r.Field("id").Fail("the floor id \"" + f->Id + "\" is used twice");
            std::string id = f->Id;
            // The raw pointer is taken while f still owns the floor; the move on the following
            // lines empties f.
            _floorList.push_back(f.get());
            _floors[id] = std::move(f);
        });
    }
}

// An absent field means an empty slot and gives null, while an id that is present but unknown is a
// Fail. A null result therefore always stands for "no gear here", not for a misspelt id.
const GearSO* ContentDatabase::GearRef(const JsonReader& wave, const std::string& key) const {
    auto field = wave.OptionalField(key);
    if (!field) return nullptr;
    const GearSO* gear = Find<GearSO>(field->AsString());
    if (!gear) field->Fail("no gear has the id \"" + field->AsString() + "\"");
    return gear;
}

// Builds each level with its floors, waves and rewards, and stores it only after all of them have
// passed. Floors, gears and enemies must be loaded by then, as the level and its waves hold direct
// pointers to them.
void ContentDatabase::LoadLevels(const JsonReader& root) {
    for (const JsonReader& r : root.ArrayField("levels")) {
        engine::ContentProblems::Attempt([&] {
            r.AllowOnly(kLevelFields);
            auto level = std::make_unique<LevelSO>();
            level->Id = r.String("id");
            level->LevelID = r.Int("LevelID", 0, kNumberId);
            if (r.Int("PlaceMainGearID", 2) < 0) r.Field("PlaceMainGearID").Fail("must not be negative");
            level->PlaceMainGearID = r.Int("PlaceMainGearID", 2, kNumberId);
            for (const JsonReader& f : r.ArrayField("Floors")) {
                auto it = _floors.find(f.AsString());
                // Fail has to leave the lambda here, because the next line dereferences the
                // iterator.
                if (it == _floors.end()) f.Fail("no floor has the id \"" + f.AsString() + "\"");
                level->Floors.push_back(it->second.get());
            }
            if (level->Floors.empty()) r.Field("Floors").Fail("a level needs at least one floor");
            for (const JsonReader& w : r.ArrayField("Waves")) {
                w.AllowOnly(kWaveFields);
                auto wave = std::make_unique<LevelWaveSO>();
                // The fallback id counts from one: for level "L1" with one wave already added, the
                // next becomes "L1#2".
                wave->Id = w.String("id", level->Id + "#" + std::to_string(level->Waves.size() + 1));
                wave->Gear1 = GearRef(w, "Gear1");
                wave->Gear2 = GearRef(w, "Gear2");
                wave->Gear3 = GearRef(w, "Gear3");
                // A wave without enemies could never be completed.
                if (w.Int("EnemyCount", 3) < 1) w.Field("EnemyCount").Fail("a wave needs at least one enemy");
                wave->EnemyCount = w.Int("EnemyCount", 3, kEnemyCount);
                if (w.Float("EnemySpawnDelay", 5) < 0) w.Field("EnemySpawnDelay").Fail("must not be negative");
                wave->EnemySpawnDelay = w.Float("EnemySpawnDelay", 5, kSpawnDelay);
                wave->IsBossWave = w.Bool("IsBossWave", false);
                for (const JsonReader& e : w.ArrayField("EnemyUnits")) {
                    const EnemyUnitSO* enemy = Find<EnemyUnitSO>(e.AsString());
                    if (!enemy) e.Fail("no enemy has the id \"" + e.AsString() + "\"");
                    // Repeats are kept, so an enemy listed twice appears twice in the wave's list.
                    wave->EnemyUnits.push_back(enemy);
                }
                if (wave->EnemyUnits.empty()) w.Field("EnemyUnits").Fail("a wave needs at least one enemy kind");
                // The level only borrows the wave; _waves owns it. The pointer must be taken
                // before the move below. If the level fails later on, its finished waves stay in
                // _waves with no stored level pointing to them.
                level->Waves.push_back(wave.get());
                _waves.push_back(std::move(wave));
            }
            if (level->Waves.empty()) r.Field("Waves").Fail("a level needs at least one wave");
            for (const JsonReader& reward : r.OptionalArrayField("LevelRewards")) {
                reward.AllowOnly(kRewardFields);
                // Amount is given no default, unlike the other numbers read here.
                level->LevelRewards.push_back(
                    {ParseMoneyType(reward.Field("MoneyType")), reward.Int("Amount", std::nullopt, kReward)});
            }
            if (_levels.count(level->Id)) r.Field("id").Fail("the level id \"" + level->Id + "\" is used twice");
            _levelList.push_back(level.get());
            std::string id = level->Id;
            _levels[id] = std::move(level);
        });
    }
}

// Fills the database from the content directory. Nothing is cleared first, so a second call on the
// same object would meet its own ids as duplicates.
void ContentDatabase::Load(const std::filesystem::path& contentDir) {
    auto load = [&](const std::string& file, void (ContentDatabase::*reader)(const JsonReader&)) {
        // Reading and parsing the file happen inside the Attempt as well, so a failure there is
        // handled in the same way as one in a record.
        engine::ContentProblems::Attempt([&] {
            nlohmann::json doc = ReadDefs(contentDir, file);
            (this->*reader)(JsonReader(doc, (contentDir / "defs" / file).string()));
        });
    };
    // The order carries the references: gears look up employees, and levels look up enemies, gears
    // and floors. Moving levels.json ahead of floors.json would make every floor id in it unknown.
    load("weapons.json", &ContentDatabase::LoadWeapons);
    load("employees.json", &ContentDatabase::LoadEmployees);
    load("enemies.json", &ContentDatabase::LoadEnemies);
    load("gears.json", &ContentDatabase::LoadGears);
    load("floors.json", &ContentDatabase::LoadFloors);
    load("levels.json", &ContentDatabase::LoadLevels);
}

// Returns null for an unknown id. The level stays owned by the database, so the pointer must not
// outlive it.
const LevelSO* ContentDatabase::FindLevel(const std::string& id) const {
    auto it = _levels.find(id);
    return it == _levels.end() ? nullptr : it->second.get();
}

// Searches items of every kind and returns the common base, or null if the id is unknown. Floors
// and levels are not found here.
const GameItemSO* ContentDatabase::FindItem(const std::string& id) const {
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : it->second.get();
}

}  // namespace game
