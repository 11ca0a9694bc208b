/*
 * Keeps the settings of a physics body and passes them on to its Box2D body while one exists.
 * Setters store the value first and then push it through ApplySettings or ApplyMass, which do
 * nothing without a Box2D body, so a component can be set up before it joins a world. OnEnable
 * joins the scene's world; disabling, destroying and the destructor leave it through Leave.
 * Velocity and force given without a Box2D body wait in _velocity and _pendingForce.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { Leave(); }

void Rigidbody2D::OnEnable() {
    if (!_world) scene().physics().Register(*this);
}

void Rigidbody2D::OnDisable() { Leave(); }

void Rigidbody2D::OnDestroy() { Leave(); }

void Rigidbody2D::Leave() {
    if (_world) _world->Unregister(*this);
}

// ApplyMass comes second because Box2D recomputes the mass from the fixtures when a body's type
// changes.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    ApplySettings();
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    ApplySettings();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    ApplySettings();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    ApplySettings();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all become 1, so AddForce can divide by _mass.
    _mass = mass > 0 ? mass : 1.0f;
    ApplyMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!_body) return _velocity;
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (_bodyType != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) {
        if (_body)
            _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        else
            _velocity = _velocity + force / _mass;
        return;
    }
    if (_body)
        _body->ApplyForceToCenter({force.x, force.y}, true);
    else
        _pendingForce = _pendingForce + force;
}

void Rigidbody2D::ApplySettings() {
    if (!_body) return;
    b2BodyType type = ToBox2D(_bodyType);
    if (_body->GetType() != type) _body->SetType(type);
    _body->SetGravityScale(_gravityScale);
    _body->SetFixedRotation(_freezeRotation);
    if (_body->IsEnabled() != _simulated) _body->SetEnabled(_simulated);
    if (_simulated) _body->SetAwake(true);
}

void Rigidbody2D::ApplyMass() {
    if (!_body || _bodyType != RigidbodyType2D::Dynamic) return;
    // Box2D derives mass from the fixtures' density; keep their inertia's shape but our mass.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // Inertia grows in proportion to mass: fixtures giving mass 4 and inertia 2 become inertia 0.5
    // for a _mass of 1. Without fixture mass there is no ratio to scale by.
    if (data.mass > 0) data.I *= _mass / data.mass;
    data.mass = _mass;
    _body->SetMassData(&data);
}

}  // namespace engine
