#include "game/combat/UnitMelee.h"

#include "game/combat/HealthController.h"

namespace game {

void UnitMelee::PerformAttack() {
    UnitBase* target = _target.Get();
    // A target that still exists is struck even when it has just died.
    if (!target || !TargetInReach()) return;
    if (auto* health = target->GetComponent<HealthController>()) health->AddDamage(_power, Facing(), true);
}

}  // namespace game
