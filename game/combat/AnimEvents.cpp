/*
 * Passes the "Attack" animation event on to AttackEvent; other names are ignored.
 */
#include "game/combat/AnimEvents.h"

namespace game {

void AnimEvents::OnAnimationEvent(const std::string& functionName) {
    if (functionName == kAttackFunction) Attack();
}

}  // namespace game
