/*
 * Shows a squad slot's replace control or, while disabled, its empty place.
 */
#include "game/lobby/UnitReplaceButton.h"

#include "engine/core/GameObject.h"

namespace game {

void UnitReplaceButton::Init(bool enabled) {
    gameObject().SetActive(enabled);
    if (_EmptyPlace) _EmptyPlace->SetActive(!enabled);
}

}  // namespace game
