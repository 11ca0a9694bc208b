#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

ColliderShape2D CircleCollider2D::LocalShape() const {
    Vec3 s = transform().lossyScale();
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = {offset.x * s.x, offset.y * s.y};
    shape.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return shape;
}

}  // namespace engine
