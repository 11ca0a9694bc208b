#pragma once
// Handle to a sequence: tweens and callbacks on one timeline, played as one animation (see
// TweenControls for the shared settings and controls). Build it before it first runs (the frame it is
// made in); members added later, or tweens already in a sequence, are ignored.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // At the end of the timeline so far.
    Sequence& Append(Tween tween);
    // At the same place as the member added last (Append, Join or Insert).
    Sequence& Join(Tween tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // A sequence can be a member of another one.
    operator Tween() const { return Tween(Core()); }
};

}  // namespace engine
