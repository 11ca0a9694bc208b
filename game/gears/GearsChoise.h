#pragma once
// The offer bar: before each wave it puts the wave's offered gears on its three offer places, with their
// prices. A squad offer takes the employee the player chose in the lobby for that slot, or a transmitter
// when the slot has none. Unbought offers go when the wave starts; every completed wave makes gears dearer.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectTemplate.h"

namespace game {

class GameManager;
class GearPlaceChoise;
class SlaveGear;
class LevelManager;
struct GearSO;
struct LevelWaveSO;
struct UnitSO;

class GearsChoise : public engine::Component {
public:
    static constexpr const char* _KeyPlace1 = "unit_name_place_1";
    static constexpr const char* _KeyPlace2 = "unit_name_place_2";
    static constexpr const char* _KeyPlace3 = "unit_name_place_3";
    static constexpr const char* kNoUnit = "None";

    GearPlaceChoise* _Place_1 = nullptr;
    GearPlaceChoise* _Place_2 = nullptr;
    GearPlaceChoise* _Place_3 = nullptr;
    const engine::ObjectTemplate* _SpawnGearPrefab = nullptr;
    const engine::ObjectTemplate* _TransGearPrefab = nullptr;
    // The employees a squad name can stand for, in a fixed order; the first is the default squad member.
    std::vector<const UnitSO*> _AllUnits;

    // Added to every gear's price; grows after each completed wave.
    int GearCostAdd = 0;
    // A gear's price today: its base cost plus the surcharge, saturated at the int range.
    int PriceOf(int baseCost) const;

    void Inject(engine::DiContainer& container) override;
    // Once per battle: the places, the name map, the battle-event listeners and the squad.
    void Init();
    // `spawnLevel` above 1 offers the spawn gears already merged to that level.
    void ShowGearsChoise(const LevelWaveSO* wave, int spawnLevel = 1);
    // A battle begun on a higher floor: until its first wave starts, each bought offer of `wave` comes back,
    // at `spawnLevel`, `count` times in all, so the empty field can be filled before the floor's enemies.
    void RefillOffers(const LevelWaveSO* wave, int spawnLevel, int count);
    int RefillsLeft() const { return _refills; }
    void SpawnGear(const GearSO* gearSO, GearPlaceChoise* place, const UnitSO* lobbySelectedUnit);
    void TryDestroyPlaced(GearPlaceChoise* place);
    const UnitSO* GetUnitByName(const std::string& name) const;

    const UnitSO* SquadUnit(int slot) const;  // slot 1 to 3

    // An offer pressed and released without being dragged: the player asks what it is.
    engine::Event<SlaveGear&> OfferTappedEvent;
    // An offer dropped where it would be bought, without the donuts to pay for it.
    engine::Event<SlaveGear&> OfferRefusedEvent;
    // What became of a drop the player may not expect: a refused place, or a place where it will not turn.
    engine::Event<SlaveGear&, const std::string&> DropSaidEvent;

    void OnStartWave();
    void OnCompleteWave(bool lastWave, int count);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* Instantiate(const engine::ObjectTemplate* prefab, GearPlaceChoise& place);
    void SpawnSpawnGear(GearPlaceChoise& place, const UnitSO* unit);
    void SpawnTransGear(GearPlaceChoise& place);

    std::map<std::string, const UnitSO*> _unitsByName;
    const UnitSO* _unitPlace1 = nullptr;
    const UnitSO* _unitPlace2 = nullptr;
    const UnitSO* _unitPlace3 = nullptr;
    bool _inited = false;
    const LevelWaveSO* _refillWave = nullptr;
    int _refillLevel = 1;
    int _refills = 0;

    engine::DiContainer* _diContainer = nullptr;
    GameManager* _gameManager = nullptr;
    LevelManager* _levelManager = nullptr;
    engine::Event<>::Subscription _startWave;
    engine::Event<bool, int>::Subscription _completeWave;
    int _offerLevel = 1;  // the level of the spawn gears being offered now
};

}  // namespace game
