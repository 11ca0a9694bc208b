#pragma once
// All definition records of the game, loaded and checked from the content folder. References between
// records, to sprites and to object templates are resolved at load; any fault names the file and field.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TemplateRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/FloorSO.h"
#include "game/scene/GearSpawnSO.h"
#include "game/scene/GearTransmitterSO.h"
#include "game/scene/LevelSO.h"
#include "game/scene/LevelWaveSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/WeaponSO.h"

namespace engine {
class JsonReader;
}

namespace game {

class ContentDatabase {
public:
    // Sprites and templates must already be registered; definitions refer to them by name.
    ContentDatabase(const engine::SpriteLibrary& sprites, const engine::TemplateRegistry& templates)
        : _sprites(sprites), _templates(templates) {}

    // Reads content/defs/*.json; throws engine::ContentError.
    void Load(const std::filesystem::path& contentDir);

    const std::vector<const PlayerUnitSO*>& Employees() const { return _employeeList; }
    const std::vector<const EnemyUnitSO*>& Enemies() const { return _enemyList; }
    // In the order of the floors file.
    const std::vector<const FloorSO*>& Floors() const { return _floorList; }
    const LevelSO* FindLevel(const std::string& id) const;
    const LevelSO* FirstLevel() const { return _levelList.empty() ? nullptr : _levelList.front(); }
    const GameItemSO* FindItem(const std::string& id) const;
    template <class T>
    const T* Find(const std::string& id) const {
        return dynamic_cast<const T*>(FindItem(id));
    }
    const GearTransmitterSO* DefaultTransmitter() const { return _defaultTransmitter; }

private:
    void LoadWeapons(const engine::JsonReader& root);
    void LoadEmployees(const engine::JsonReader& root);
    void LoadEnemies(const engine::JsonReader& root);
    void LoadGears(const engine::JsonReader& root);
    void LoadFloors(const engine::JsonReader& root);
    void LoadLevels(const engine::JsonReader& root);
    void ReadItem(const engine::JsonReader& r, GameItemSO& item, bool prefabRequired);
    void ReadUnit(const engine::JsonReader& r, UnitSO& unit);
    template <class T>
    T& Store(const engine::JsonReader& r, std::unique_ptr<T> item);
    const GearSO* GearRef(const engine::JsonReader& wave, const std::string& key) const;

    const engine::SpriteLibrary& _sprites;
    const engine::TemplateRegistry& _templates;
    std::map<std::string, std::unique_ptr<GameItemSO>> _items;
    std::vector<const PlayerUnitSO*> _employeeList;
    std::vector<const EnemyUnitSO*> _enemyList;
    std::map<std::string, std::unique_ptr<FloorSO>> _floors;
    std::vector<const FloorSO*> _floorList;
    std::vector<std::unique_ptr<LevelWaveSO>> _waves;
    std::map<std::string, std::unique_ptr<LevelSO>> _levels;
    std::vector<const LevelSO*> _levelList;
    const GearTransmitterSO* _defaultTransmitter = nullptr;
};

}  // namespace game
