#pragma once
#include "game/combat/Weapon.h"

namespace game {

// An arcing throw to where the target stood; on landing it hits the target wherever it is now, if the
// target still exists. It also flies without a target, and then only lands.
class WeaponThrowable : public Weapon {
public:
    static constexpr float kJumpPower = 1.2f;
    static constexpr float kFlightTime = 0.5f;

    void Attack(const WeaponAttackInfo& attackInfo) override;

protected:
    void Land();

    engine::Vec3 _targetPosition;
};

}  // namespace game
