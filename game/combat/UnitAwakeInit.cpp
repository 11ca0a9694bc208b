/*
 * Awake calls Init on the UnitBase beside it, if any.
 */
#include "game/combat/UnitAwakeInit.h"

#include "game/combat/UnitBase.h"

namespace game {

void UnitAwakeInit::Awake() {
    if (auto* unit = GetComponent<UnitBase>()) unit->Init();
}

}  // namespace game
