#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle centred on the object's position that turns with the object. The size is in the object's
// units and is scaled by its world x and y scale.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    ColliderShape2D ShapeAt(Vec3 worldScale) const override;
};

}  // namespace engine
