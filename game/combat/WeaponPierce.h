#pragma once
#include <vector>

#include "game/combat/Weapon.h"

namespace game {

// A slower straight shot that passes through: it hits each opposing unit on its way once, at most one a
// frame, and is gone only when its life ends.
class WeaponPierce : public Weapon {
public:
    static constexpr float kSpeed = 5;
    static constexpr float kHitRadius = 0.2f;
    static constexpr float kLifeTime = 1;

    void Attack(const WeaponAttackInfo& attackInfo) override;
    std::size_t HitCount() const { return _attackedUnits.size(); }

protected:
    void Update() override;

    // Compared by address only; a unit destroyed meanwhile can never be met again.
    std::vector<UnitBase*> _attackedUnits;
};

}  // namespace game
