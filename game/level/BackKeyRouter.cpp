/*
 * Runs on a Back press: walks the layers from the topmost down and stops at the first open one,
 * even when that layer has no close callback.
 */
#include "game/level/BackKeyRouter.h"

#include "engine/loop/Engine.h"

namespace game {

void BackKeyRouter::Update() {
    if (engine().keyboard().WasPressedThisFrame(engine::Keyboard::Key::Back)) PressBack();
}

void BackKeyRouter::PressBack() {
    for (const Layer& layer : _Layers) {
        if (layer.isOpen && layer.isOpen()) {
            if (layer.close) layer.close();
            return;
        }
    }
    if (_CanOpen && !_CanOpen()) return;
    if (_OpenWhenNoneOpen) _OpenWhenNoneOpen();
}

}  // namespace game
