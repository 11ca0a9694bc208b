/*
 * Mirrors odd Yoyo cycles before easing, so t 0.25 is eased as 0.75, and passes the cycle number
 * on for Incremental only.
 */
#include "engine/tween/Tweener.h"

namespace engine::detail {

void Tweener::ApplyCycle(std::int64_t cycle, float t, bool) {
    bool backwards = _loopType == LoopType::Yoyo && cycle % 2 == 1;
    float eased = EaseValue(_ease, backwards ? 1.0f - t : t);
    ApplyValue(_loopType == LoopType::Incremental ? cycle : 0, eased);
}

}  // namespace engine::detail
