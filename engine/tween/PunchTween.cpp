#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::detail {

namespace {
// Even the shortest punch goes out and comes back once.
constexpr int kMinHalfWaves = 2;
}  // namespace

PunchTween::PunchTween(Getter get, Setter set, Vec3 punch, float duration, int vibrato, float elasticity)
    : ValueTween<Vec3>(std::move(get), std::move(set), Vec3{}, duration),
      _punch(punch),
      _halfWaves(std::max(kMinHalfWaves, static_cast<int>(static_cast<float>(vibrato) * duration))),
      _elasticity(Clamp01(elasticity)) {}

float PunchTween::Wave(float t, int halfWaves, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(halfWaves) * t);
    if (swing < 0.0f) swing *= elasticity;
    // Full strength up to the first peak, then fading linearly to nothing at the end.
    float firstPeak = 0.5f / static_cast<float>(halfWaves);
    float decay = std::min(1.0f, (1.0f - t) / (1.0f - firstPeak));
    return swing * decay;
}

Vec3 PunchTween::ValueAt(std::int64_t, float eased) const {
    if (eased >= 1.0f || eased <= 0.0f) return start();
    return start() + _punch * Wave(eased, _halfWaves, _elasticity);
}

}  // namespace engine::detail
