#pragma once
// Base of the 2D colliders. A collider takes part in physics while it is active and enabled. It belongs to
// the Rigidbody2D on its own object or on its nearest ancestor; without one it is static and moves only
// when its transform is moved.
//
// Trigger entries: when a trigger collider starts to overlap another collider (or the other way round),
// every active and enabled component of each collider's own object hears OnTriggerEnter2D(the other
// collider), once per overlap start. Colliders of the same object or the same body never meet.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape2D.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // The collider's own tag; when empty the collider answers with its object's tag.
    std::string tag;
    bool isTrigger = false;
    // Shifts the shape from the object's position, in the object's own (scaled, rotated) frame.
    Vec2 offset{};

    const std::string& EffectiveTag() const;
    bool CompareTag(const std::string& t) const { return EffectiveTag() == t; }
    // True while the collider is registered with its scene's physics world.
    bool IsInWorld() const { return _world != nullptr; }
    // The shape in the object's own frame, after the object's world scale.
    ColliderShape2D LocalShape() const;
    // The shape under a given world scale: the physics world keeps the scale while the transforms stay.
    virtual ColliderShape2D ShapeAt(Vec3 worldScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBodies;
    void Leave();
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
