#pragma once
// A pressable control: a press and a release inside its rectangle invoke onClick.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    bool isPressed() const { return _pressed; }

    // Called by the engine's interface input.
    void PointerDown() { _pressed = interactable; }
    void PointerUp(bool inside);
    void Click();

private:
    bool _pressed = false;
};

}  // namespace engine
