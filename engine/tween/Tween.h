#pragma once
// Handle to one tween of a value (see TweenControls for the shared settings and controls).
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Starts from this value instead of the one read when the tween starts, and shows it at once. A value
    // of another type than the tween animates is ignored.
    Tween& From(float start);
    Tween& From(Vec2 start);
    Tween& From(Vec3 start);
    Tween& From(Color start);
    // true: the end value is added to the start value (move by, turn by) instead of being the end.
    Tween& SetRelative(bool relative = true);
};

}  // namespace engine
