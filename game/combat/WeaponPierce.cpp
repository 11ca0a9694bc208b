/*
 * Flies straight, remembers each unit it has hit and ages every frame, whether it hit or not.
 */
#include "game/combat/WeaponPierce.h"

#include "engine/core/Scene.h"
#include "game/combat/UnitBase.h"

namespace game {

void WeaponPierce::Attack(const WeaponAttackInfo& attackInfo) {
    _targetDirection = (TakeAttackInfo(attackInfo) - transform().position()).Normalized();
}

void WeaponPierce::Update() {
    if (gameObject().IsDestroyed()) return;
    FlyStraight(kSpeed);
    if (UnitBase* hit = NearestOpposing(_isEnemy, kHitRadius, _attackedUnits)) {
        // The next frame's search skips this unit, though it may still be within the radius.
        _attackedUnits.push_back(hit);
        Hit(*hit, _damage, _direction);
    }
    AgeAndExpire(kLifeTime);
}

}  // namespace game
