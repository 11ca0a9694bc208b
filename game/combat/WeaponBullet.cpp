/*
 * Moves first and then looks for a hit at the new position, so a bullet that hits is destroyed
 * without ageing that frame.
 */
#include "game/combat/WeaponBullet.h"

#include "engine/core/Scene.h"
#include "game/combat/UnitBase.h"

namespace game {

void WeaponBullet::Attack(const WeaponAttackInfo& attackInfo) {
    _targetDirection = (TakeAttackInfo(attackInfo) - transform().position()).Normalized();
}

void WeaponBullet::Update() {
    // Stops a bullet already destroyed from hitting again.
    if (gameObject().IsDestroyed()) return;
    FlyStraight(kSpeed);
    if (UnitBase* hit = NearestOpposing(_isEnemy, kHitRadius)) {
        Hit(*hit, _damage, _direction);
        scene().Destroy(gameObject());
        return;
    }
    AgeAndExpire(kLifeTime);
}

}  // namespace game
