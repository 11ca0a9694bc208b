#pragma once
// A tween of one value: turns a cycle's progress into an eased amount, playing odd cycles backwards for
// Yoyo and counting finished cycles for Incremental.
#include <cstdint>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class Tweener : public TweenCore {
public:
    explicit Tweener(float duration) : TweenCore(duration, Ease::OutQuad) {}

protected:
    // Shows the value `eased` of the way through, after `cycles` whole changes already added.
    virtual void ApplyValue(std::int64_t cycles, float eased) = 0;

private:
    void ApplyCycle(std::int64_t cycle, float t, bool fire) final;
};

}  // namespace engine::detail
