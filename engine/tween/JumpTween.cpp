#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

JumpTween::JumpTween(Getter get, Setter set, Vec3 end, float power, int jumps, float duration)
    : ValueTween<Vec3>(std::move(get), std::move(set), end, duration),
      _power(power),
      _jumps(std::max(1, jumps)) {}

Vec3 JumpTween::ValueAt(std::int64_t cycles, float eased) const {
    Vec3 along = ValueTween<Vec3>::ValueAt(cycles, eased);
    if (eased <= 0.0f || eased >= 1.0f) return along;
    float hops = eased * static_cast<float>(_jumps);
    float inHop = hops - std::floor(hops);
    // A parabola through 0 at both ends of the hop and 1 in its middle.
    along.y += _power * 4.0f * inHop * (1.0f - inHop);
    return along;
}

}  // namespace engine::detail
