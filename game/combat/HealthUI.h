#pragma once
#include "engine/core/Component.h"

namespace engine {
class HealthBar;
}

namespace game {

// The unit's health bar: hidden until the first blow, then shown for good.
class HealthUI : public engine::Component {
public:
    static constexpr float kMaxHealth = 100;

    engine::HealthBar* _HealthBar = nullptr;

    void Init();
    void ShowHealth(float amount);
};

}  // namespace game
