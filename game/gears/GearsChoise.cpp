#include "game/gears/GearsChoise.h"

#include <algorithm>
#include <limits>

#include "engine/core/DiContainer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/scene/GearSpawnSO.h"
#include "game/scene/GearTransmitterSO.h"
#include "game/scene/LevelWaveSO.h"
#include "game/scene/UnitSO.h"

namespace game {

void GearsChoise::Inject(engine::DiContainer& container) {
    _diContainer = container.TryResolve<engine::DiContainer>();
    _gameManager = container.TryResolve<GameManager>();
    _levelManager = container.TryResolve<LevelManager>();
}

void GearsChoise::Init() {
    if (_inited) return;
    _inited = true;
    for (GearPlaceChoise* place : {_Place_1, _Place_2, _Place_3})
        if (place) place->Init();
    _unitsByName.clear();
    for (const UnitSO* unit : _AllUnits)
        if (unit) _unitsByName.emplace(unit->ItemName, unit);  // the first of a name keeps it
    if (_gameManager) {
        _startWave = _gameManager->StartWaveEvent.Subscribe([this] { OnStartWave(); });
        _completeWave = _gameManager->CompleteWaveEvent.Subscribe(
            [this](bool lastWave, int count) { OnCompleteWave(lastWave, count); });
    }
    // Both squad slots default to the first employee: a fresh player still gets two offers to build with.
    std::string firstUnit = !_AllUnits.empty() && _AllUnits.front() ? _AllUnits.front()->ItemName : kNoUnit;
    // A stored name no employee has (an old or damaged save) falls back to the slot's default: an empty squad
    // would offer no spawn gear and the battle could never start.
    auto fromSave = [this](const char* key, const std::string& fallback) {
        const UnitSO* unit = GetUnitByName(EncryptedPrefs::GetEncryptedString(key, fallback));
        return unit ? unit : GetUnitByName(fallback);
    };
    _unitPlace1 = fromSave(_KeyPlace1, firstUnit);
    _unitPlace2 = fromSave(_KeyPlace2, firstUnit);
    _unitPlace3 = fromSave(_KeyPlace3, kNoUnit);
}

const UnitSO* GearsChoise::GetUnitByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = _unitsByName.find(name);
    return it == _unitsByName.end() ? nullptr : it->second;
}

const UnitSO* GearsChoise::SquadUnit(int slot) const {
    switch (slot) {
        case 1:
            return _unitPlace1;
        case 2:
            return _unitPlace2;
        case 3:
            return _unitPlace3;
        default:
            return nullptr;
    }
}

void GearsChoise::ShowGearsChoise(const LevelWaveSO* wave, int spawnLevel) {
    gameObject().SetActive(true);
    if (!wave) return;
    _offerLevel = spawnLevel;
    SpawnGear(wave->Gear1, _Place_1, _unitPlace1);
    SpawnGear(wave->Gear2, _Place_2, _unitPlace2);
    SpawnGear(wave->Gear3, _Place_3, _unitPlace3);
    _offerLevel = 1;
}

void GearsChoise::SpawnGear(const GearSO* gearSO, GearPlaceChoise* place, const UnitSO* lobbySelectedUnit) {
    if (!gearSO || !place) return;
    if (auto* spawn = dynamic_cast<const GearSpawnSO*>(gearSO)) {
        if (!spawn->SpawnLobbySelectedUnit)
            SpawnSpawnGear(*place, spawn->Unit);
        else if (lobbySelectedUnit)
            SpawnSpawnGear(*place, lobbySelectedUnit);
        else
            SpawnTransGear(*place);  // nobody chosen for this slot
    } else if (dynamic_cast<const GearTransmitterSO*>(gearSO)) {
        SpawnTransGear(*place);
    }
}

engine::GameObject* GearsChoise::Instantiate(const engine::ObjectTemplate* prefab, GearPlaceChoise& place) {
    if (!prefab || !_diContainer) return nullptr;
    return &_diContainer->Instantiate(*prefab, place.transform().position());
}

void GearsChoise::SpawnSpawnGear(GearPlaceChoise& place, const UnitSO* unit) {
    engine::GameObject* obj = Instantiate(_SpawnGearPrefab, place);
    auto* gear = obj ? obj->GetComponent<SlaveGearSpawn>() : nullptr;
    if (!gear) return;
    gear->Init(unit);
    if (_offerLevel > 1) gear->StartAtLevel(_offerLevel);
}

void GearsChoise::SpawnTransGear(GearPlaceChoise& place) {
    engine::GameObject* obj = Instantiate(_TransGearPrefab, place);
    if (auto* gear = obj ? obj->GetComponent<SlaveGearTrans>() : nullptr) gear->Init();
}

void GearsChoise::TryDestroyPlaced(GearPlaceChoise* place) {
    if (!place) return;
    Gear* gear = place->PlacedGear();
    if (!gear) return;
    place->RemoveGear(gear);  // empty from now on, not only at the end of the frame
    scene().Destroy(gear->gameObject());
}

void GearsChoise::RefillOffers(const LevelWaveSO* wave, int spawnLevel, int count) {
    _refillWave = wave;
    _refillLevel = spawnLevel;
    _refills = wave ? count : 0;
}

// Between frames an offer place is empty only when its gear was bought: a dropped gear that returns is put
// back within the same frame.
void GearsChoise::Update() {
    if (_refills <= 0 || !_refillWave) return;
    const GearSO* gears[] = {_refillWave->Gear1, _refillWave->Gear2, _refillWave->Gear3};
    GearPlaceChoise* places[] = {_Place_1, _Place_2, _Place_3};
    const UnitSO* units[] = {_unitPlace1, _unitPlace2, _unitPlace3};
    for (int i = 0; i < 3 && _refills > 0; ++i) {
        if (!gears[i] || !places[i] || places[i]->PlacedGear()) continue;
        _offerLevel = _refillLevel;
        SpawnGear(gears[i], places[i], units[i]);
        _offerLevel = 1;
        --_refills;
    }
}

void GearsChoise::OnStartWave() {
    _refills = 0;
    TryDestroyPlaced(_Place_1);
    TryDestroyPlaced(_Place_2);
    TryDestroyPlaced(_Place_3);
    gameObject().SetActive(false);
}

int GearsChoise::PriceOf(int baseCost) const {
    long long price = static_cast<long long>(baseCost) + GearCostAdd;
    return static_cast<int>(std::min<long long>(price, std::numeric_limits<int>::max()));
}

void GearsChoise::OnCompleteWave(bool, int count) {
    // The surcharge grows geometrically; hundreds of waves in, it would pass the int range and wrap to a
    // negative price. Saturate: by then no gear is affordable anyway.
    long long grown = static_cast<long long>(GearCostAdd) + BalanceManager::CalculateAddGearsCost(count);
    GearCostAdd = static_cast<int>(std::min<long long>(grown, std::numeric_limits<int>::max()));
}

void GearsChoise::OnDestroy() {
    _startWave.Reset();
    _completeWave.Reset();
    OfferTappedEvent.Clear();
    OfferRefusedEvent.Clear();
    DropSaidEvent.Clear();
}

}  // namespace game
