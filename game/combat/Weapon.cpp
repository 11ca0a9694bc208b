/*
 * Shared launch, flight, targeting and damage steps from which the concrete weapons build their
 * attacks. TakeAttackInfo comes first, since it stores the side, damage and target that the later
 * steps rely on. Straight shots then move, search around their new position and age once a frame,
 * while thrown ones go straight to Hit on landing.
 */
#include "game/combat/Weapon.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/combat/HealthController.h"
#include "game/combat/UnitBase.h"

namespace game {

engine::Vec3 Weapon::TakeAttackInfo(const WeaponAttackInfo& attackInfo) {
    _damage = attackInfo.Damage;
    _target = attackInfo.Target;
    _sender = attackInfo.Sender;
    _direction = attackInfo.Direction;
    // Kept as a value so the side stays known after the sender is gone. With no sender the weapon
    // looks for enemy units.
    _isEnemy = attackInfo.Sender && attackInfo.Sender->IsEnemy();
    return attackInfo.Target ? attackInfo.Target->transform().position() : attackInfo.TargetPosition;
}

void Weapon::FlyStraight(float speed) {
    engine::Vec3 p = transform().position();
    // At speed 15 a 0.1 s frame would cover 1.5, which is cut to 1.
    float step = std::min(speed * time().deltaTime, kMaxStraightStep);
    transform().SetPosition(engine::Vec3::MoveTowards(p, p + _targetDirection, step));
}

void Weapon::AgeAndExpire(float lifeTime) {
    if (_lifeTime > lifeTime) scene().Destroy(gameObject());
    _lifeTime += time().deltaTime;
}

std::vector<UnitBase*> Weapon::OpposingUnits(bool isEnemy) const {
    std::vector<UnitBase*> out;
    for (UnitBase* unit : UnitBase::AllUnits()) {
        // AllUnits can hold units of other scenes, so the scene is compared by address.
        if (&unit->scene() != &scene() || !unit->isActiveAndEnabled() || !unit->IsActivated() || unit->IsDead())
            continue;
        if (unit->IsEnemy() == isEnemy) continue;
        out.push_back(unit);
    }
    // The fixed order settles ties: NearestOpposing keeps the first of two equally near units, the
    // one with the lower Id.
    std::sort(out.begin(), out.end(), [](UnitBase* a, UnitBase* b) { return a->Id() < b->Id(); });
    return out;
}

UnitBase* Weapon::NearestOpposing(bool isEnemy, float radius, const std::vector<UnitBase*>& skip) const {
    engine::Vec3 own = transform().position();
    UnitBase* best = nullptr;
    float bestDistance = radius;
    for (UnitBase* unit : OpposingUnits(isEnemy)) {
        if (std::find(skip.begin(), skip.end(), unit) != skip.end()) continue;
        float d = engine::Vec3::Distance(own, unit->transform().position());
        if (d < bestDistance) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

void Weapon::Hit(UnitBase& unit, float damage, float direction) {
    if (auto* health = unit.GetComponent<HealthController>()) health->AddDamage(damage, direction, true);
}

}  // namespace game
