#pragma once
// The squeeze a button gives when pressed, with the press sound. A scene without sounds gets neither, so
// silent test scenes and the start-up stay still.
#include "engine/core/Component.h"

namespace game {

class ButtonPressAnim : public engine::Component {
public:
    static constexpr float kPunch = -0.1f;
    static constexpr float kDuration = 0.1f;

    void Press();
};

}  // namespace game
