#include "game/combat/WeaponThrowable.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/combat/UnitBase.h"

namespace game {

void WeaponThrowable::Attack(const WeaponAttackInfo& attackInfo) {
    _damage = attackInfo.Damage;
    _target = attackInfo.Target;
    _sender = attackInfo.Sender;
    _direction = attackInfo.Direction;
    _targetPosition = attackInfo.TargetPosition;
    engine::DOJump(transform(), _targetPosition, kJumpPower, 1, kFlightTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Land(); });
}

void WeaponThrowable::Land() {
    if (UnitBase* target = _target.Get()) Hit(*target, _damage, _direction);
    scene().Destroy(gameObject());
}

}  // namespace game
