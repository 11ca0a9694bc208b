/*
 * Shakes a value around its start along offsets drawn once, in the constructor. MakeKeys spaces
 * them evenly over the progress with zero at both ends, and ValueAt blends linearly between the
 * two nearest, so equal progress gives an equal offset.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Random.h"

namespace engine::detail {

namespace {
constexpr int kMinSegments = 2;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

std::vector<Vec3> MakeKeys(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                           Random& random) {
    // A vibrato of 10 over 0.5 seconds gives 5 segments and 6 keys. The minimum of 2 leaves a key
    // between the zero ends and keeps the fade's divisor above zero.
    int segments = std::max(kMinSegments, static_cast<int>(static_cast<float>(vibrato) * duration));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> keys(static_cast<std::size_t>(segments) + 1, Vec3{});
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
        // Each key points opposite the last, give or take `randomness` degrees: 0 swings along one
        // line, 180 allows every direction.
        if (i > 1) angle += 180.0f + random.Range(-randomness, randomness);
        float depth = random.Range(-1.0f, 1.0f);
        // With 5 segments the inner keys fade as 1, 0.75, 0.5, 0.25.
        float size = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(segments - 1) : 1.0f;
        keys[static_cast<std::size_t>(i)] =
            Vec3{std::cos(angle * kDegToRad) * strength.x * size,
                 std::sin(angle * kDegToRad) * strength.y * size, depth * strength.z * size};
    }
    return keys;
}
}  // namespace

ShakeTween::ShakeTween(Getter get, Setter set, float duration, Vec3 strength, int vibrato, float randomness,
                       bool fadeOut, Random& random)
    : ValueTween<Vec3>(std::move(get), std::move(set), Vec3{}, duration),
      _keys(MakeKeys(duration, strength, vibrato, randomness, fadeOut, random)) {}

Vec3 ShakeTween::ValueAt(std::int64_t, float eased) const {
    if (eased >= 1.0f || eased <= 0.0f) return start();
    float at = eased * static_cast<float>(_keys.size() - 1);
    // Rounding can bring `at` up to the last key, and index + 1 would then run past the end.
    auto index = std::min(static_cast<std::size_t>(at), _keys.size() - 2);
    float within = at - static_cast<float>(index);
    Vec3 from = _keys[index], to = _keys[index + 1];
    return start() + from + (to - from) * within;
}

}  // namespace engine::detail
