#include "game/app/FingerController.h"

#include "engine/loop/Engine.h"

namespace game {

void FingerController::Update() {
    const engine::Pointer& pointer = engine().pointer();
    if (pointer.pressedThisFrame()) {
        Down(pointer.position());
        // A tap shorter than a frame lifts in the same frame; without this the finger would stay down.
        if (pointer.releasedThisFrame() && !pointer.isHeld()) Up();
        return;
    }
    if (pointer.releasedThisFrame()) {
        Up();
        return;
    }
    if (pointer.isHeld() && _isPressed) {
        engine::Vec2 at = pointer.position();
        _horizontal += at.x - _fPos.x;
        _vertical += at.y - _fPos.y;
        _fPos = at;
    }
}

void FingerController::Down(engine::Vec2 at) {
    _isPressed = true;
    _fPos = at;
    OnFingerDown.Invoke();
}

void FingerController::Up() {
    _isPressed = false;
    _horizontal = _vertical = 0;
    _fPos = {};
    OnFingerUp.Invoke();
}

void FingerController::OnDestroy() {
    OnFingerDown.Clear();
    OnFingerUp.Clear();
}

}  // namespace game
