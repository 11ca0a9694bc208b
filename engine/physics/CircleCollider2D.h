#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the object's position. The radius is in the object's units: it grows with the larger of
// the object's world x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ColliderShape2D ShapeAt(Vec3 worldScale) const override;
};

}  // namespace engine
