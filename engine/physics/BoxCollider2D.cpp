/*
 * Scales a box by the world scale; a negative scale mirrors the offset but leaves the half sizes
 * positive.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

ColliderShape2D BoxCollider2D::ShapeAt(Vec3 s) const {
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Box;
    shape.center = {offset.x * s.x, offset.y * s.y};
    shape.halfSize = {0.5f * size.x * std::fabs(s.x), 0.5f * size.y * std::fabs(s.y)};
    return shape;
}

}  // namespace engine
