#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/WeaponAttackInfo.h"
#include "game/scene/GameItemBase.h"

namespace game {

class UnitBase;

// A short-lived projectile launched by a ranged unit.
class Weapon : public GameItemBase {
public:
    virtual void Attack(const WeaponAttackInfo& attackInfo) = 0;

protected:
    // Straight shots never move further than this in one frame, however long the frame.
    static constexpr float kMaxStraightStep = 1;

    // Keeps what every kind needs of its launch; returns where it was aimed: the target's position, or the
    // given point when there is no target.
    engine::Vec3 TakeAttackInfo(const WeaponAttackInfo& attackInfo);
    // The straight kinds: one frame's flight along _targetDirection.
    void FlyStraight(float speed);
    // Counts the frame into the weapon's life and destroys it once `lifeTime` has passed.
    void AgeAndExpire(float lifeTime);

    // Live units that are activated, not dead and on the other side of `isEnemy`, in creation order.
    std::vector<UnitBase*> OpposingUnits(bool isEnemy) const;
    // Of those, the nearest strictly closer than `radius` to the weapon and not in `skip`, or nullptr.
    UnitBase* NearestOpposing(bool isEnemy, float radius, const std::vector<UnitBase*>& skip = {}) const;
    static void Hit(UnitBase& unit, float damage, float direction);

    float _damage = 0;
    engine::Ref<UnitBase> _target;
    engine::Ref<UnitBase> _sender;
    float _direction = 1;
    bool _isEnemy = false;
    engine::Vec3 _targetDirection;  // straight kinds only
    float _lifeTime = 0;
};

}  // namespace game
