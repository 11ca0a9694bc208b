#pragma once
// Draws the eye to a button with an endless gentle pulse of its size. Disabling the component stops the
// pulse and puts the button back at its size, so it can be switched on and off as the game's state asks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class ButtonAttention : public engine::Component {
public:
    static constexpr float kHalfPeriod = 0.3f;
    float _ScaleFactor = 1.1f;

    bool pulsing() const { return _pulse.IsActive(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartPulse();

    engine::Tween _pulse;
    engine::Vec3 _baseScale{1, 1, 1};
    bool _started = false;
};

}  // namespace game
