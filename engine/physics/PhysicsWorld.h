#pragma once
// One 2D physics world per scene, over Box2D. Colliders and bodies join it by themselves while they are
// active and enabled.
//
// Each Step: moved transforms are pushed into their bodies, Box2D simulates, dynamic bodies write their
// motion back into their transforms, and then trigger overlaps are found by the world itself — for every
// trigger collider, every collider whose shape it overlaps — so that transform-driven triggers (a tooth on
// a turning rotor) meet static colliders too, which Box2D's own contacts never report. A trigger that moved
// far in one step is also tested part-way along its path, so it cannot jump over a small collider (a jump
// of more than kTeleportDistance counts as a teleport and is not swept). The
// entries are delivered after the step, when Box2D is idle, so listeners may create and destroy freely.
// A trigger's shape is not a Box2D fixture at all: it pushes nothing, and this world tests it itself, in
// the trigger pass and in the queries beside Box2D's tree. A trigger's mass does not count in its body's.
//
// Queries see the transforms as they are now, including moves made earlier in this frame.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    // World units a trigger may travel in one step and still be tested along the way.
    static constexpr float kTeleportDistance = 2.0f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // One fixed step of dt seconds, trigger entries included.
    void Step(float dt);

    // Every collider (triggers included) whose shape overlaps the circle; touching counts. Sorted by the
    // colliders' creation order, so the result never depends on where the colliders sit in Box2D's tree.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius) const;
    // The collider under a world point that should take a pointer press, or nullptr. When several contain
    // the point, the one created last wins: later objects are drawn above earlier ones, and a placed gear
    // is made after the place under it.
    Collider2D* OverlapPoint(Vec2 point) const;

    // Brings bodies and shapes up to date with the transforms. Step and the queries do it themselves.
    void SyncTransforms() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class PhysicsBodies;
    class Impl;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
