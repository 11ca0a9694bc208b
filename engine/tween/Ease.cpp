/*
 * Turns tween progress into eased progress. EaseValue answers both ends itself and looks up the
 * function for everything between in a table indexed by the enumerator, so the curves need not be
 * exact at 0 and 1. The InOut curves play an In shape over the first half and an Out shape over
 * the second, meeting at 0.5.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // the classic 10% overshoot
// InOutBack draws each half at half height, so it needs the larger factor to overshoot by about
// 10% of the whole range too.
constexpr float kBackInOut = kBack * 1.525f;
// The sine is fed 10t times this, so one swing takes 0.3 of the tween; InOutElastic feeds 20t
// times its own constant, which makes a swing 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2.0f - t); }
// The factor 2 makes the halves meet: at t = 0.5 both give 0.5. The cubic and quartic versions
// need 4 and 8 for the same reason.
float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float InOutCubic(float t) {
    float u = 1.0f - t;
    return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
}
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    float u = 1.0f - t;
    return 1.0f - u * u * u * u;
}
float InOutQuart(float t) {
    float u = 1.0f - t;
    return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
}
float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return (1.0f - std::cos(kPi * t)) / 2.0f; }
// Starts at 2^-10, about 0.001, and not at 0; OutExpo likewise stops about 0.001 short of 1. The
// end checks in EaseValue hide both gaps.
float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}
// Negative until t reaches kBack / (kBack + 1), about 0.63: this is the pull back before the move.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    u -= 2.0f;
    return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}
// The 10.75 sets the phase: at t = 1 the angle is -0.75 * kElastic, or -pi/2, so the sine is -1
// and the curve arrives at 1.
float InElastic(float t) { return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic); }
float OutElastic(float t) { return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f; }
float InOutElastic(float t) {
    // The phase puts the sine at -1 when t = 0.5, where both branches then give 0.5.
    float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * wave / 2.0f
                    : std::exp2(10.0f - 20.0f * t) * wave / 2.0f + 1.0f;
}
// Four parabolas of equal steepness that touch 1 where they meet. As n is d squared, the first
// reaches 1 at t = 1/d; the later ones dip to 0.75, 0.9375 and 0.984375, each a quarter as deep as
// the one before. For t = 0.5 the second applies: t becomes about -0.045 and the result about
// 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

using Curve = float (*)(float);

// In the order of the Ease enumerators.
constexpr std::array<Curve, static_cast<int>(Ease::InOutBounce) + 1> kCurves{
    Linear,    InQuad,     OutQuad,   InOutQuad, InCubic,    OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart, InSine,   OutSine,    InOutSine,  InExpo,
    OutExpo,   InOutExpo,  InCirc,    OutCirc,   InOutCirc,  InBack,     OutBack,
    InOutBack, InElastic,  OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce,
};

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    auto index = static_cast<std::size_t>(ease);
    // A value outside the enumerators falls back to linear; a negative one becomes a huge index
    // and fails the same test.
    return index < kCurves.size() ? kCurves[index](t) : t;
}

}  // namespace engine
