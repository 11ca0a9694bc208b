/*
 * Ties a collider's stay in the physics world to its component callbacks. Disabling, destroying
 * and destruction all end in Leave, which does nothing once Unregister has cleared _world, so
 * repeats are harmless.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::~Collider2D() { Leave(); }

ColliderShape2D Collider2D::LocalShape() const { return ShapeAt(transform().lossyScale()); }

const std::string& Collider2D::EffectiveTag() const { return tag.empty() ? gameObject().tag() : tag; }

void Collider2D::OnEnable() {
    if (!_world) scene().physics().Register(*this);
}

void Collider2D::OnDisable() { Leave(); }

void Collider2D::OnDestroy() { Leave(); }

void Collider2D::Leave() {
    if (_world) _world->Unregister(*this);
}

}  // namespace engine
