#pragma once
#include "game/combat/UnitBase.h"

namespace game {

struct WeaponSO;

// Launches its weapon at the target, if the target is still within reach at the moment of the blow.
class UnitRange : public UnitBase {
public:
    const WeaponSO* _WeaponSO = nullptr;

    void Inject(engine::DiContainer& container) override;

protected:
    void PerformAttack() override;

private:
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace game
