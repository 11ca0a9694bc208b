#pragma once
// The one random generator of a run, seeded from the command line (or the clock), so a seed replays a
// battle exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        _seed = seed;
        _gen.seed(seed);
    }
    std::uint64_t seed() const { return _seed; }

    // Uniform in [min, max] for floats, like the engines the game was designed on.
    float Range(float min, float max);
    // Uniform integer in [min, max).
    int RangeInt(int min, int maxExclusive);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

private:
    double Next01();  // uniform in [0, 1), built from raw bits so it is the same on every library
    std::mt19937_64 _gen;
    std::uint64_t _seed = 1;
};

}  // namespace engine
