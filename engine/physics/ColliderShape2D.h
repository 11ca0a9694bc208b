#pragma once
// The outline of a collider in its own object's frame, already scaled: what the physics world turns into
// a Box2D shape.
#include "engine/core/Math.h"

namespace engine {

struct ColliderShape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center{};
    float radius = 0;  // circles
    Vec2 halfSize{};   // boxes, along the object's own axes
    constexpr bool operator==(const ColliderShape2D&) const = default;
    // A shape with no area detects nothing and is not built.
    bool IsEmpty() const { return kind == Kind::Circle ? !(radius > 0) : !(halfSize.x > 0 && halfSize.y > 0); }
};

}  // namespace engine
