/*
 * BeginFrame makes the queued presses this frame's, clearing the old list first so the swap leaves
 * an empty queue.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace engine {

bool Keyboard::WasPressedThisFrame(Key key) const {
    return std::find(_pressedThisFrame.begin(), _pressedThisFrame.end(), key) != _pressedThisFrame.end();
}

void Keyboard::BeginFrame() {
    _pressedThisFrame.clear();
    _pressedThisFrame.swap(_queue);
}

}  // namespace engine
