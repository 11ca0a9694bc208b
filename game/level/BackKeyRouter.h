#pragma once
// Escape and the phone's back key: close the top panel when one is open, otherwise open the pause panel.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class BackKeyRouter : public engine::Component {
public:
    struct Layer {
        std::function<bool()> isOpen;
        std::function<void()> close;
    };

    // The panels the key can close, from the topmost down.
    std::vector<Layer> _Layers;
    // What the key does when no panel is open; skipped while `_CanOpen` says no (the battle is over).
    std::function<void()> _OpenWhenNoneOpen;
    std::function<bool()> _CanOpen;

    void PressBack();

protected:
    void Update() override;
};

}  // namespace game
