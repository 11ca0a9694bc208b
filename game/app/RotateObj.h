#pragma once
// Turns its object endlessly: the Euler angles of _RotateAxe every _Speed seconds, on real time so a
// paused game's decorations keep turning. With _Random each instance draws its own fixed axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class RotateObj : public engine::Component {
public:
    float _Speed = 3.0f;
    engine::Vec3 _RotateAxe{0, 360, 0};
    bool _Random = false;

    const engine::Tween& spin() const { return _spin; }

protected:
    void Start() override;

private:
    engine::Tween _spin;
};

}  // namespace game
