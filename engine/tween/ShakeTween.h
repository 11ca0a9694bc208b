#pragma once
// A jitter around the start value through random offsets drawn when the tween is made (from the run's
// generator, so a seed replays it), ending on the start value again.
#include <cstdint>
#include <vector>

#include "engine/tween/ValueTween.h"

namespace engine {
class Random;
}

namespace engine::detail {

class ShakeTween : public ValueTween<Vec3> {
public:
    // vibrato: offsets per second; randomness in degrees: how far each offset's direction strays from
    // the opposite of the previous one; fadeOut: the offsets shrink to nothing towards the end.
    ShakeTween(Getter get, Setter set, float duration, Vec3 strength, int vibrato, float randomness,
               bool fadeOut, Random& random);

    const std::vector<Vec3>& offsets() const { return _keys; }

protected:
    Vec3 ValueAt(std::int64_t cycles, float eased) const override;

private:
    // Zero first and last, random offsets in between; the value runs straight from one to the next.
    std::vector<Vec3> _keys;
};

}  // namespace engine::detail
