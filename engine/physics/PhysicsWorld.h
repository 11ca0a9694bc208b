#pragma once
// One 2D physics world per scene. (Placeholder until the physics layer lands.)
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed step: push moved transforms into bodies, simulate, pull bodies back into transforms, then
    // deliver the queued trigger entries.
    void Step(float dt);
    // Every collider within the circle, in creation order of the colliders.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius) const;
    // The collider under a world point that should receive pointer presses, or nullptr.
    Collider2D* OverlapPoint(Vec2 point) const;
};

}  // namespace engine
