#pragma once
#include "game/gears/SlaveGear.h"

namespace engine {
class WorldText;
}

namespace game {

class GearsFieldManager;
struct GearTransmitterSO;

// A driven gear that releases nothing; from level 2 it raises every spawn gear's energy gain.
class SlaveGearTrans : public SlaveGear {
public:
    static constexpr int kMaxMergeLevel = 7;  // 8 is the highest level: 4 + 4

    engine::WorldText* _TextLevel = nullptr;

    int Cost() const;

    void Inject(engine::DiContainer& container) override;
    void Init() override;
    void UpdateUI();

    bool MergeGear(SlaveGear& dropped) override;
    bool CheckCanBuy() override;
    bool CheckCanMerge(const SlaveGear& other) const override;
    int GetCost() const override;

protected:
    void OnPointerUp() override;

private:
    const GearTransmitterSO* _gearSO = nullptr;
    GearsFieldManager* _gearsFieldManager = nullptr;
};

}  // namespace game
