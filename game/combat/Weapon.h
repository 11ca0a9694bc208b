#pragma once
#include <vector>

#include "game/combat/WeaponAttackInfo.h"
#include "game/scene/GameItemBase.h"

namespace game {

class UnitBase;

// A short-lived projectile launched by a ranged unit.
class Weapon : public GameItemBase {
public:
    virtual void Attack(const WeaponAttackInfo& attackInfo) = 0;

protected:
    // Live units that are activated, not dead and on the other side of `isEnemy`, in creation order.
    std::vector<UnitBase*> OpposingUnits(bool isEnemy) const;
    // Of those, the nearest strictly closer than `radius` to the weapon and not in `skip`, or nullptr.
    UnitBase* NearestOpposing(bool isEnemy, float radius, const std::vector<UnitBase*>& skip = {}) const;
    static void Hit(UnitBase& unit, float damage, float direction);
};

}  // namespace game
