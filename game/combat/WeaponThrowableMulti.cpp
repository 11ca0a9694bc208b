/*
 * Flies as a tweened jump and, on landing, hits its target and scatters further weapons from the
 * landing spot. Split picks who or where to throw at, and Launch creates each new weapon and
 * starts its attack with this one's sender, direction and damage.
 */
#include "game/combat/WeaponThrowableMulti.h"

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/combat/UnitBase.h"
#include "game/scene/WeaponSO.h"

namespace game {

void WeaponThrowableMulti::Inject(engine::DiContainer& container) {
    Weapon::Inject(container);
    _diContainer = container.TryResolve<engine::DiContainer>();
}

void WeaponThrowableMulti::Attack(const WeaponAttackInfo& attackInfo) {
    engine::Vec3 aim = TakeAttackInfo(attackInfo);
    engine::DOJump(transform(), aim, kJumpPower, 1, kFlightTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { Land(); });
}

void WeaponThrowableMulti::Land() {
    if (UnitBase* target = _target.Get()) Hit(*target, _damage, _direction);
    // Runs before the destroy because the new weapons start from this object's position.
    Split();
    scene().Destroy(gameObject());
}

void WeaponThrowableMulti::Split() {
    // Every live unit of the scene, both sides, in creation order.
    std::vector<UnitBase*> units;
    for (UnitBase* unit : UnitBase::AllUnits())
        if (&unit->scene() == &scene() && unit->isActiveAndEnabled()) units.push_back(unit);
    // The order decides which units fall within the five looks.
    std::sort(units.begin(), units.end(), [](UnitBase* a, UnitBase* b) { return a->Id() < b->Id(); });

    engine::Vec3 own = transform().position();
    UnitBase* target = _target.Get();
    int looked = 0;
    for (UnitBase* unit : units) {
        if (looked == kSplitLooks) break;
        // Counted before the checks, so the target, allies, dead units and those out of reach each
        // use up a look as well.
        ++looked;
        engine::Vec3 at = unit->transform().position();
        if (engine::Vec3::Distance(own, at) > kSplitReach || unit == target || !unit->IsActivated()) continue;
        if (unit->IsEnemy() == _isEnemy || unit->IsDead()) continue;
        Launch(unit, at);
    }
    // Depends on how many units are in the scene, not on how many were thrown at: three units give
    // two random throws, five or more give none.
    for (int i = static_cast<int>(units.size()); i < kSplitLooks; ++i) {
        engine::Vec2 c = engine().random().InsideUnitCircle();
        Launch(nullptr, {own.x + kRandomThrowReach * c.x, own.y + kRandomThrowReach * c.y, own.z});
    }
}

void WeaponThrowableMulti::Launch(UnitBase* target, engine::Vec3 targetPosition) {
    if (!_diContainer || !_AdditionalWeapon || !_AdditionalWeapon->ItemPrefab) return;
    auto* weapon = _diContainer->InstantiateComponent<Weapon>(*_AdditionalWeapon->ItemPrefab, transform().position());
    if (!weapon) return;
    // Init comes before Attack, which may already start the flight.
    weapon->Init();
    weapon->Attack({_sender.Get(), target, _direction, _damage, targetPosition});
}

}  // namespace game
