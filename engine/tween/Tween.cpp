/*
 * Passes a caller's start value and the relative flag on to the animation behind the handle; once
 * that animation has been released, the calls do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
// Each overload's argument converts to the matching TweenFrom alternative.
Tween& SetStart(Tween& tween, const detail::TweenFrom& start) {
    if (auto core = tween.Core(); core && !core->killed()) core->SetFrom(start);
    return tween;
}
}  // namespace

Tween& Tween::From(float start) {
    return SetStart(*this, start);
}
Tween& Tween::From(Vec2 start) {
    return SetStart(*this, start);
}
Tween& Tween::From(Vec3 start) {
    return SetStart(*this, start);
}
Tween& Tween::From(Color start) {
    return SetStart(*this, start);
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Core()) core->SetRelative(relative);
    return *this;
}

}  // namespace engine
