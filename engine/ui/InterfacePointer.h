#pragma once
// Pointer presses and releases on the screen canvases. The top-most raycast target under a press takes it
// (canvases by sorting order, then later graphics above earlier ones), pressing the button it belongs to;
// the release goes to that button wherever the pointer is by then.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Scene;

class InterfacePointer {
public:
    // True when the interface took the press: the world below hears nothing of it.
    bool Press(const std::vector<Scene*>& scenes, Vec2 screen);
    void Release(Vec2 screen);
    // Forgets a pressed button (its scene is going away).
    void Reset() { _pressedButton.Reset(); }

    // The graphic under the point, if any, and the button it belongs to (nullptr when it is none).
    static bool Hit(const std::vector<Scene*>& scenes, Vec2 screen, Button*& button);

private:
    Ref<Button> _pressedButton;
};

}  // namespace engine
