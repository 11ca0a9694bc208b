#pragma once
// The value types a tween can animate and the arithmetic the tween layer needs on them. Kept here rather
// than as operators on Color so the tween layer does not decide colour maths for the whole engine.
#include <cmath>
#include <concepts>
#include <variant>

#include "engine/core/Math.h"

namespace engine::detail {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
                     std::same_as<T, Color>;

// A start value given by the caller instead of the one read when the tween starts.
using TweenFrom = std::variant<float, Vec2, Vec3, Color>;

inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float Scale(float a, float s) { return a * s; }
inline Vec2 Scale(Vec2 a, float s) { return a * s; }
inline Vec3 Scale(Vec3 a, float s) { return a * s; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// The shortest signed turn from one angle to another, in (-180, 180] degrees up to rounding.
inline float ShortestTurn(float from, float to) { return std::remainder(to - from, 360.0f); }
inline Vec3 ShortestTurn(Vec3 from, Vec3 to) {
    return {ShortestTurn(from.x, to.x), ShortestTurn(from.y, to.y), ShortestTurn(from.z, to.z)};
}

}  // namespace engine::detail
