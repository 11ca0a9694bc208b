#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the object's position, in world units before the object's scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
};

}  // namespace engine
