/*
 * Scales a circle by the world scale; at scale (-3, 2) a radius of 0.5 becomes 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape2D CircleCollider2D::ShapeAt(Vec3 s) const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = {offset.x * s.x, offset.y * s.y};
    shape.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return shape;
}

}  // namespace engine
