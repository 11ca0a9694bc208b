/*
 * Plain float values passed by copy, with component-wise arithmetic and exact equality. The length
 * helpers all go through SqrMagnitude, which callers can use directly to compare distances without
 * a square root.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours and the few helpers the game needs.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // z defaults to 0, so Vec3{3, 4} is a point in the z = 0 plane.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    // Compares the floats exactly, so two positions reached by different arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors shorter than this normalise to zero, as game code expects.
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 0.00001f ? *this / m : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    // Steps at most maxDelta along the line and never overshoots: from (0,0,0) to (10,0,0) with 3
    // gives (3,0,0), and from (8,0,0) it gives exactly (10,0,0).
    static Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDelta) {
        Vec3 d = to - from;
        float m = d.Magnitude();
        // The zero check matters for a negative maxDelta, where the first test fails and the
        // division below would be by zero.
        if (m <= maxDelta || m == 0.0f) return to;
        return from + d / m * maxDelta;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is not clamped: Lerp(0, 10, 1.5f) gives 15. Pass t through Clamp01 where the result must stay
// between a and b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rectangle in logical screen pixels (y grows downward) or world units, depending on the user.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so two rectangles that touch both contain a point on their
    // shared edge.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

}  // namespace engine
