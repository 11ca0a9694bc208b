#include "game/combat/WeaponBullet.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/combat/UnitBase.h"

namespace game {

void WeaponBullet::Attack(const WeaponAttackInfo& attackInfo) {
    _damage = attackInfo.Damage;
    _target = attackInfo.Target;
    _sender = attackInfo.Sender;
    _direction = attackInfo.Direction;
    _isEnemy = attackInfo.Sender && attackInfo.Sender->IsEnemy();
    engine::Vec3 aim = attackInfo.Target ? attackInfo.Target->transform().position() : attackInfo.TargetPosition;
    _targetDirection = (aim - transform().position()).Normalized();
}

void WeaponBullet::Update() {
    if (gameObject().IsDestroyed()) return;
    float dt = time().deltaTime;
    engine::Vec3 p = transform().position();
    transform().SetPosition(engine::Vec3::MoveTowards(p, p + _targetDirection, std::min(kSpeed * dt, kMaxStep)));
    if (UnitBase* hit = NearestOpposing(_isEnemy, kHitRadius)) {
        Hit(*hit, _damage, _direction);
        scene().Destroy(gameObject());
        return;
    }
    if (_lifeTime > kLifeTime) scene().Destroy(gameObject());
    _lifeTime += dt;
}

}  // namespace game
