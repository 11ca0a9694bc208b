#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2, float) const { return {}; }
Collider2D* PhysicsWorld::OverlapPoint(Vec2) const { return nullptr; }

}  // namespace engine
