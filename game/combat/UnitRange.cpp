/*
 * Makes a projectile at the shooter's own position for each blow that still finds its target in
 * reach; without a container or weapon template the blow is skipped.
 */
#include "game/combat/UnitRange.h"

#include "engine/core/DiContainer.h"
#include "game/combat/Weapon.h"
#include "game/scene/WeaponSO.h"

namespace game {

void UnitRange::Inject(engine::DiContainer& container) {
    UnitBase::Inject(container);
    _diContainer = container.TryResolve<engine::DiContainer>();
}

void UnitRange::PerformAttack() {
    UnitBase* target = _target.Get();
    if (!target || !TargetInReach()) return;
    if (!_diContainer || !_WeaponSO || !_WeaponSO->ItemPrefab) return;
    auto* weapon = _diContainer->InstantiateComponent<Weapon>(*_WeaponSO->ItemPrefab, transform().position());
    if (!weapon) return;
    weapon->Init();
    // The target's position is passed beside its pointer, as it stands at launch.
    weapon->Attack({this, target, Facing(), _power, target->transform().position()});
}

}  // namespace game
