/*
 * Every draw advances the one generator, so adding, removing or reordering calls changes all later
 * results for the same seed.
 */
#include "engine/core/Random.h"

namespace engine {

// Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53.
double Random::Next01() { return static_cast<double>(_gen() >> 11) * (1.0 / 9007199254740992.0); }

float Random::Range(float min, float max) { return min + static_cast<float>(Next01()) * (max - min); }

int Random::RangeInt(int min, int maxExclusive) {
    // An empty or reversed range returns min without using up a draw.
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return min + static_cast<int>(_gen() % span);
}

Vec2 Random::InsideUnitCircle() {
    // Points outside the circle are thrown away and redrawn, which keeps the spread even but makes
    // the number of draws vary.
    for (;;) {
        Vec2 p{static_cast<float>(Next01() * 2 - 1), static_cast<float>(Next01() * 2 - 1)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 p{static_cast<float>(Next01() * 2 - 1), static_cast<float>(Next01() * 2 - 1),
               static_cast<float>(Next01() * 2 - 1)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
