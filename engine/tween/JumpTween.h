#pragma once
// A move to the end value that hops on the way: the height rises and falls in arcs of the jump power
// above the straight line, one arc per jump, landing exactly on the end.
#include <cstdint>

#include "engine/tween/ValueTween.h"

namespace engine::detail {

class JumpTween : public ValueTween<Vec3> {
public:
    JumpTween(Getter get, Setter set, Vec3 end, float power, int jumps, float duration);

protected:
    Vec3 ValueAt(std::int64_t cycles, float eased) const override;

private:
    float _power;
    int _jumps;
};

}  // namespace engine::detail
