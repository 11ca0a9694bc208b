#pragma once
// A physics body. Colliders on this object and on its descendants (down to the next Rigidbody2D) move
// with it. Dynamic bodies fall under the world's gravity and write their motion back into the transform
// after each physics step; kinematic and static bodies follow their transform (a kinematic body also moves
// by its own velocity). Moving the transform of a dynamic body teleports it and keeps its velocity.
#include "engine/core/Component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Off: the body stands still, keeps its velocity for later, and its colliders are neither queried nor
    // take part in trigger entries.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Mass of a dynamic body, whatever its colliders' sizes (1 by default).
    float mass() const { return _mass; }
    void SetMass(float mass);

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Force: acts through the next physics step. Impulse: changes the velocity at once by impulse / mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBodies;
    void Leave();
    void ApplySettings();
    void ApplyMass();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1.0f;
    bool _simulated = true;
    bool _freezeRotation = false;
    float _mass = 1.0f;
    // Held while the body is not in a world, handed over when it joins one.
    Vec2 _velocity{};
    Vec2 _pendingForce{};
    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
};

}  // namespace engine
