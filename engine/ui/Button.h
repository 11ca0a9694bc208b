#pragma once
// A pressable control: a press and a release inside its rectangle invoke onClick.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    // The button's own image is drawn in this tint while it takes no presses, so it reads as unavailable.
    Color disabledTint{0.55f, 0.55f, 0.58f, 1};
    Event<> onClick;
    bool isPressed() const { return _pressed; }

    // Called by the engine's interface input.
    void PointerDown() { _pressed = interactable; }
    void PointerUp(bool inside);
    // Drops a press in progress, so its release clicks nothing (a list scrolled by a drag begun here).
    void CancelPress() { _pressed = false; }
    void Click();

private:
    bool _pressed = false;
};

}  // namespace engine
