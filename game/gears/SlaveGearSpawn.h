#pragma once
#include "engine/core/Event.h"
#include "game/gears/SlaveGear.h"

namespace engine {
class WorldText;
}

namespace game {

class GearsFieldManager;
class SpawnManager;
struct PlayerUnitSO;
struct UnitSO;

// A driven gear bound to one employee: every tick of a wave fills it with energy, and each whole unit of
// energy releases one employee onto the lane.
class SlaveGearSpawn : public SlaveGear {
public:
    static constexpr int kMaxMergeLevel = 8;  // 9 is the highest level
    static constexpr float kFarGain = 0.02f;  // the gain eight or more links from the touched gear
    static constexpr float kFalloffPerLink = 0.125f;
    static constexpr float kMaxReleasePerTick = 16;
    static constexpr float kFillFloor = 0.2f;  // an empty gear still shows this much fill
    static constexpr float kFillDuration = 0.1f;
    static constexpr float kLabelFadeRate = 2;
    static constexpr const char* kFillProperty = "_FillAmount";

    engine::SpriteRenderer* _SpriteIcon = nullptr;
    engine::WorldText* _TextEnergy = nullptr;
    engine::WorldText* _TextLevel = nullptr;

    const PlayerUnitSO* UnitSO() const { return _unitSO; }
    float Energy() const { return _energy; }
    float CurrentFill() const { return _currentFill; }
    float EnergyCoef() const { return _energyCoef; }

    void Inject(engine::DiContainer& container) override;
    using SlaveGear::Init;
    void Init(const game::UnitSO* unitSO);
    void UpdateUI();
    // An offer that comes already merged: a head start for a battle begun on a higher floor.
    void StartAtLevel(int level);

    bool MergeGear(SlaveGear& dropped) override;
    bool CheckCanBuy() override;
    bool CheckCanMerge(const SlaveGear& other) const override;
    int GetCost() const override;

    void RotateOneTooth(bool clockwise, VisitedGears& visited, float offset) override;
    float CalculateEnergy(int distFromMainGear);
    void FillSprite();
    void SpawnItem();
    void OnUpdateEnergy();

protected:
    void Update() override;
    void OnPointerUp() override;
    void OnStartWave() override;
    void OnCompleteWave(bool lastWave, int wavesCount) override;
    void OnDestroy() override;

private:
    float GainFor(VisitedGears& visited);
    void SetFill(float fill);

    SpawnManager* _spawnManager = nullptr;
    GearsFieldManager* _gearsFieldManager = nullptr;
    float _energy = 1;
    float _currentFill = 0.9f;
    const PlayerUnitSO* _unitSO = nullptr;
    float _alpha = 1;
    float _energyCoef = 0;
    engine::Event<>::Subscription _updateEnergy;
};

}  // namespace game
