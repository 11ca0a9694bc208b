#pragma once
// Internal to the physics layer: keeps Box2D's bodies and fixtures in step with a scene's colliders,
// bodies and transforms. A collider with a Rigidbody2D on its object or an ancestor rides that body,
// placed in the body's frame; one without gets a static body of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/ShapeMath2D.h"

namespace engine {

class Scene;
class PhysicsWorld;
class Collider2D;
class Rigidbody2D;
class TriggerTracker;

struct ColliderEntry {
    Collider2D* collider = nullptr;
    ObjectId id = 0;
    Rigidbody2D* attached = nullptr;  // the body it moves with, or none: then it has a static body of its own
    b2Body* ownBody = nullptr;
    physics_detail::Pose2D ownPose{};
    // The built shape, none for a shape with no area. A solid shape is a Box2D fixture; a trigger's is kept
    // here, out of Box2D: it pushes nothing, so Box2D would only track its pairs and sync its box, while
    // the trigger pass and the queries test it themselves.
    b2Fixture* fixture = nullptr;
    std::optional<physics_detail::Box2DShape> sensor;
    b2Body* shapeBody = nullptr;          // the body the built shape rides, solid or trigger
    physics_detail::PlacedShape built{};  // the shape in its body's frame, as last built
    bool builtSensor = false;
    bool hasBuilt = false;
    physics_detail::PlacedShape lastWorld{};  // triggers: where the shape was at the last overlap test
    std::uint64_t lastWorldPass = 0;          // the trigger pass of that test; 0: none yet
    // Its own static body was moved lately: the trigger pass treats it as moving until it has stood for
    // PhysicsBodies::kSettleSyncs syncs (a gear dragged to its place, then left there).
    bool ownBodyMoved = false;
    std::uint64_t ownBodyMovedAt = 0;  // the sync that last moved it
    // What the last full sync worked from: while the transforms, the shape, the body's pose and the
    // trigger flag stay as they were, the built fixture is still right and the sync stops early.
    std::uint64_t syncedChange = 0;
    ColliderShape2D syncedLocal{};
    Vec3 syncedScale{};  // the world scale at syncedChange: the same until the chain changes
    physics_detail::Pose2D syncedBodyPose{};
    bool synced = false;
    // The body found by walking up from the collider, kept until parenting or this world's bodies change.
    Rigidbody2D* foundBody = nullptr;
    std::uint64_t foundAtParenting = 0, foundAtBodies = 0;
    bool found = false;

    const b2Shape* Shape() const { return fixture ? fixture->GetShape() : sensor ? &sensor->get() : nullptr; }
};

class PhysicsBodies {
public:
    PhysicsBodies(PhysicsWorld& owner, Scene& scene, b2World& world, TriggerTracker& triggers)
        : _owner(owner), _scene(scene), _world(world), _triggers(triggers) {}
    // Whatever is still here belongs to other scenes by now and moves to their worlds.
    ~PhysicsBodies();
    PhysicsBodies(const PhysicsBodies&) = delete;
    PhysicsBodies& operator=(const PhysicsBodies&) = delete;

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);

    // Transforms into Box2D: moved bodies teleport, moved or reshaped colliders follow. A body out of the
    // simulation, and its colliders, wait until it is back.
    void Sync();
    // Box2D into transforms, for every body that moved in the step.
    void WriteBack();
    // Registered colliders, by creation id.
    const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return _colliders; }
    // Syncs a moved collider's own body must stand before it counts as still again.
    static constexpr std::uint64_t kSettleSyncs = 30;

    // A still collider sits in a static body of its own that has not moved lately: its box in the world
    // stays as it is until its fixture changes or it moves again.
    static bool IsStill(const ColliderEntry& e) { return !e.attached && !e.ownBodyMoved; }
    // Grows whenever a still collider's fixture is made, dropped or moved, or a collider stops being
    // still: while it stays the same, so does every still collider's box.
    std::uint64_t stillVersion() const { return _stillVersion; }

private:
    struct BodyEntry {
        Rigidbody2D* body = nullptr;
        ObjectId id = 0;
        physics_detail::Pose2D pose{};   // the transform's pose as last pushed into or read back from Box2D
        std::uint64_t syncedChange = 0;  // the transform's newest change when it was last compared
        bool synced = false;
    };

    ColliderEntry* FindCollider(const Collider2D& c);
    BodyEntry* FindBody(const Rigidbody2D& rb);
    Rigidbody2D* AttachedBodyOf(const Collider2D& c) const;
    Rigidbody2D* KnownBodyOf(ColliderEntry& e) const;
    void MigrateStrangers();
    void SyncBody(BodyEntry& b);
    void SyncCollider(ColliderEntry& e);
    void PlaceOwnBody(ColliderEntry& e, physics_detail::Pose2D pose);
    void Rebuild(ColliderEntry& e, b2Body& body, const physics_detail::PlacedShape& shape, bool sensor);
    void DropFixture(ColliderEntry& e);

    PhysicsWorld& _owner;
    Scene& _scene;
    b2World& _world;
    TriggerTracker& _triggers;                               // told when a collider leaves
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;  // by creation id
    std::vector<std::unique_ptr<BodyEntry>> _bodies;         // by creation id
    std::uint64_t _bodiesVersion = 0;                        // grows when a body joins or leaves
    std::uint64_t _stillVersion = 0;
    std::uint64_t _sceneMovesSeen = 0;
    std::uint64_t _syncs = 0;
    bool _lookedForStrangers = false;
};

}  // namespace engine
