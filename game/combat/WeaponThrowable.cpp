/*
 * Flies as a tweened jump with no per-frame hit test; when the tween completes, Land deals the
 * damage and destroys the weapon.
 */
#include "game/combat/WeaponThrowable.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/combat/UnitBase.h"

namespace game {

void WeaponThrowable::Attack(const WeaponAttackInfo& attackInfo) {
    TakeAttackInfo(attackInfo);
    _targetPosition = attackInfo.TargetPosition;  // the spot it was thrown at, even with a target
    engine::DOJump(transform(), _targetPosition, kJumpPower, 1, kFlightTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Land(); });
}

void WeaponThrowable::Land() {
    // Resolved only now, because the target may have vanished during the flight.
    if (UnitBase* target = _target.Get()) Hit(*target, _damage, _direction);
    scene().Destroy(gameObject());
}

}  // namespace game
