/*
 * PointerUp clears the press before Click, which checks interactable and active state again at
 * release.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::PointerUp(bool inside) {
    bool wasPressed = _pressed;
    _pressed = false;
    if (wasPressed && inside) Click();
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
