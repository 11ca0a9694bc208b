#pragma once
// A push away from the start value that springs back and settles on the start again: a damped wave along
// the punch vector.
#include <cstdint>

#include "engine/tween/ValueTween.h"

namespace engine::detail {

class PunchTween : public ValueTween<Vec3> {
public:
    // vibrato: swings per second; elasticity in [0, 1]: how far the swings go past the start (0: never).
    PunchTween(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity);

    // How far along the punch vector the value is at progress t: 0 at both ends, 1 at the first peak.
    static float Wave(float t, int halfWaves, float elasticity);

protected:
    Vec3 ValueAt(std::int64_t cycles, float eased) const override;

private:
    Vec3 _punch;
    int _halfWaves;
    float _elasticity;
};

}  // namespace engine::detail
