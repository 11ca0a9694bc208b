/*
 * Mirrors a scene's colliders and rigid bodies into a Box2D world and carries the simulated poses
 * back. Registering a body creates its Box2D body at once, while a collider only gets an entry
 * whose shape is built by the next Sync. Sync first moves strangers to their own scene's world,
 * then pushes body transforms, then fits collider shapes to those bodies; WriteBack returns the
 * poses of bodies that moved. Stored change stamps and poses let both directions skip whatever
 * stayed put, and the version counters tell when cached lookups or still boxes are out of date.
 */
#include "engine/physics/PhysicsBodies.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using namespace physics_detail;

namespace {
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kFriction = 0.4f;

// Order for the binary searches; both lists must stay sorted by id, so entries are inserted at
// their lower bound and not appended.
template <class T>
bool ById(const std::unique_ptr<T>& entry, ObjectId id) {
    return entry->id < id;
}
}  // namespace

void PhysicsBodies::Register(Collider2D& c) {
    if (c._world) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->id = c.Id();
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), entry->id, ById<ColliderEntry>);
    _colliders.insert(at, std::move(entry));
    c._world = &_owner;
}

void PhysicsBodies::Unregister(Collider2D& c) {
    c._world = nullptr;
    ColliderEntry* e = FindCollider(c);
    if (!e) return;
    // The shape goes before the static body it rides: destroying the body frees its fixtures, and
    // DropFixture would then work on a dead pointer.
    DropFixture(*e);
    if (e->ownBody) _world.DestroyBody(e->ownBody);
    ++_stillVersion;
    _triggers.Forget(e->id);
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), e->id, ById<ColliderEntry>);
    _colliders.erase(at);
}

void PhysicsBodies::Register(Rigidbody2D& rb) {
    if (rb._world) return;
    ++_bodiesVersion;
    Pose2D pose = PoseOf(rb.transform());
    // A pose with NaN or infinity never reaches Box2D; the body starts at the origin instead.
    if (!pose.IsFinite()) pose = {};
    b2BodyDef def;
    // The starting velocity is the one Unregister saved, so a body that changes worlds keeps its
    // linear motion.
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb._velocity.x, rb._velocity.y);
    rb._body = _world.CreateBody(&def);
    rb._world = &_owner;
    rb.ApplySettings();
    rb.ApplyMass();
    if (rb._pendingForce.SqrMagnitude() > 0) rb.AddForce(rb._pendingForce, ForceMode2D::Force);
    // Cleared once handed over, so a later registration does not apply the same force again.
    rb._pendingForce = {};
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &rb;
    entry->id = rb.Id();
    // Recording the starting pose keeps the first SyncBody from teleporting the body to where it
    // already is.
    entry->pose = pose;
    auto at = std::lower_bound(_bodies.begin(), _bodies.end(), entry->id, ById<BodyEntry>);
    _bodies.insert(at, std::move(entry));
}

void PhysicsBodies::Unregister(Rigidbody2D& rb) {
    ++_bodiesVersion;
    ++_stillVersion;
    // Its colliders lose their fixtures with the body and find their new owner at the next sync.
    for (auto& e : _colliders) {
        // Pointers are only cleared here because DestroyBody below frees the fixtures itself. With
        // hasBuilt false, the next sync builds the shape again on whichever body it then finds.
        if (e->attached != &rb) continue;
        e->attached = nullptr;
        e->fixture = nullptr;
        e->sensor.reset();
        e->shapeBody = nullptr;
        e->hasBuilt = false;
    }
    if (rb._body) {
        b2Vec2 v = rb._body->GetLinearVelocity();
        rb._velocity = {v.x, v.y};
        _world.DestroyBody(rb._body);
    }
    rb._body = nullptr;
    rb._world = nullptr;
    if (BodyEntry* b = FindBody(rb)) {
        auto at = std::lower_bound(_bodies.begin(), _bodies.end(), b->id, ById<BodyEntry>);
        _bodies.erase(at);
    }
}

ColliderEntry* PhysicsBodies::FindCollider(const Collider2D& c) {
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c.Id(), ById<ColliderEntry>);
    // The lower bound may be a neighbour with a higher id, so the pointer is compared too; an
    // unregistered collider yields null.
    return at != _colliders.end() && (*at)->collider == &c ? at->get() : nullptr;
}

PhysicsBodies::BodyEntry* PhysicsBodies::FindBody(const Rigidbody2D& rb) {
    auto at = std::lower_bound(_bodies.begin(), _bodies.end(), rb.Id(), ById<BodyEntry>);
    return at != _bodies.end() && (*at)->body == &rb ? at->get() : nullptr;
}

Rigidbody2D* PhysicsBodies::AttachedBodyOf(const Collider2D& c) const {
    // The walk starts at the collider's own object, so the nearest body wins, and bodies not
    // registered in this world are passed over.
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (Rigidbody2D* rb = g->GetComponent<Rigidbody2D>(); rb && rb->_world == &_owner) return rb;
    return nullptr;
}

// Caches the ancestor walk. The version tests must come before the IsDestroying call: a body that
// left has raised _bodiesVersion, so its old pointer is never followed.
Rigidbody2D* PhysicsBodies::KnownBodyOf(ColliderEntry& e) const {
    std::uint64_t parenting = GameObject::ParentingVersion();
    // A body marked for destruction is passed over by the walk at once, before it leaves the world.
    bool stale = !e.found || e.foundAtParenting != parenting || e.foundAtBodies != _bodiesVersion ||
                 (e.foundBody && e.foundBody->IsDestroying());
    if (stale) {
        e.foundBody = AttachedBodyOf(*e.collider);
        e.foundAtParenting = parenting;
        e.foundAtBodies = _bodiesVersion;
        e.found = true;
    }
    return e.foundBody;
}

// Objects handed to another scene (kept across loads, or re-parented there) move to that scene's world.
void PhysicsBodies::MigrateStrangers() {
    // Nothing changed scenes since the last look: there is no stranger.
    std::uint64_t moves = GameObject::SceneMoves();
    if (_lookedForStrangers && moves == _sceneMovesSeen) return;
    _lookedForStrangers = true;
    _sceneMovesSeen = moves;
    // Strangers are gathered first because Unregister erases from the lists being walked.
    std::vector<Rigidbody2D*> bodies;
    for (auto& b : _bodies)
        if (&b->body->scene() != &_scene) bodies.push_back(b->body);
    std::vector<Collider2D*> colliders;
    for (auto& e : _colliders)
        if (&e->collider->scene() != &_scene) colliders.push_back(e->collider);
    for (Rigidbody2D* rb : bodies) {
        Unregister(*rb);
        rb->scene().physics().Register(*rb);
    }
    for (Collider2D* c : colliders) {
        Unregister(*c);
        c->scene().physics().Register(*c);
    }
}

PhysicsBodies::~PhysicsBodies() {
    std::vector<Rigidbody2D*> bodies;
    for (auto& b : _bodies) bodies.push_back(b->body);
    std::vector<Collider2D*> colliders;
    for (auto& e : _colliders) colliders.push_back(e->collider);
    // Everything is unregistered before anything registers elsewhere, since Register ignores an
    // object that still has a world.
    for (Rigidbody2D* rb : bodies) Unregister(*rb);
    for (Collider2D* c : colliders) Unregister(*c);
    for (Rigidbody2D* rb : bodies)
        if (&rb->scene() != &_scene && rb->isActiveAndEnabled()) rb->scene().physics().Register(*rb);
    for (Collider2D* c : colliders)
        if (&c->scene() != &_scene && c->isActiveAndEnabled()) c->scene().physics().Register(*c);
}

void PhysicsBodies::Sync() {
    ++_syncs;
    MigrateStrangers();
    // Bodies go first: SyncCollider places shapes relative to the pose SyncBody has just stored.
    for (auto& b : _bodies) SyncBody(*b);
    for (auto& e : _colliders) SyncCollider(*e);
}

void PhysicsBodies::SyncBody(BodyEntry& b) {
    // A body taken out of the simulation is neither stepped nor queried: it catches up once it is back.
    if (!b.body->_body->IsEnabled()) return;
    const Transform& t = b.body->transform();
    std::uint64_t change = t.NewestChangeInChain();
    if (b.synced && change == b.syncedChange) return;
    b.syncedChange = change;
    b.synced = true;
    Pose2D pose = PoseOf(t);
    // An equal pose means the change was a scale, a cancelled move or WriteBack's own, so the body
    // is left undisturbed. A non-finite pose keeps the last good one.
    if (pose == b.pose || !pose.IsFinite()) return;
    b.pose = pose;
    b2Body* body = b.body->_body;
    body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    // Box2D does not simulate sleeping bodies, so one that was teleported into mid-air would
    // otherwise hang there.
    body->SetAwake(true);
}

// Settles which body the collider rides, then works out its shape in that body's frame and
// rebuilds only if the result differs from what is built.
void PhysicsBodies::SyncCollider(ColliderEntry& e) {
    Rigidbody2D* rb = KnownBodyOf(e);
    if (rb != e.attached) {
        // Must run while e.attached still names the old body, whose mass it refreshes.
        DropFixture(e);
        e.attached = rb;
    }
    if (rb && e.ownBody) {
        ++_stillVersion;
        _world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    }
    // Moved at sync 100 with kSettleSyncs at 30, the collider still counts as moving at sync 130
    // and becomes still at 131.
    if (e.ownBodyMoved && _syncs - e.ownBodyMovedAt > kSettleSyncs) {
        e.ownBodyMoved = false;
        ++_stillVersion;
    }
    // Its body is out of the simulation: the fixture is not in Box2D's tree nor in the trigger pass, and
    // the first sync after the body comes back brings it up to date.
    if (rb && !rb->_body->IsEnabled()) return;
    const Transform& t = e.collider->transform();
    std::uint64_t change = t.NewestChangeInChain();
    // No transform along the chain changed since the last sync: neither did the world scale.
    Vec3 scale = e.synced && change == e.syncedChange ? e.syncedScale : t.lossyScale();
    // Recomputed on each sync because a changed size, radius or offset leaves no mark on the
    // transform stamps.
    ColliderShape2D local = e.collider->ShapeAt(scale);
    bool sensor = e.collider->isTrigger;
    Pose2D bodyPose = rb ? FindBody(*rb)->pose : Pose2D{};
    if (e.synced && e.hasBuilt && change == e.syncedChange && local == e.syncedLocal && bodyPose == e.syncedBodyPose &&
        sensor == e.builtSensor)
        return;
    // Stays false if the pose below is not finite, so the next sync tries again while the old
    // shape remains in place.
    e.synced = false;
    Pose2D pose = PoseOf(t);
    if (!pose.IsFinite()) return;
    Pose2D frame{};  // the collider's own frame inside its body's frame
    b2Body* body = nullptr;
    if (rb) {
        frame = Relative(bodyPose, pose);
        body = rb->_body;
    } else {
        PlaceOwnBody(e, pose);
        body = e.ownBody;
    }
    PlacedShape wanted = Place({local, 0}, frame);
    e.syncedChange = change;
    e.syncedLocal = local;
    e.syncedScale = scale;
    e.syncedBodyPose = bodyPose;
    e.synced = true;
    // A collider moving along with its body keeps the same relative frame apart from rounding; the
    // tolerance avoids a rebuild, which would throw away its Box2D contacts.
    if (e.hasBuilt && sensor == e.builtSensor && wanted.NearlyEquals(e.built)) return;
    Rebuild(e, *body, wanted, sensor);
}

void PhysicsBodies::PlaceOwnBody(ColliderEntry& e, Pose2D pose) {
    if (e.ownBody) {
        if (pose == e.ownPose) return;
        // Only the first move of a streak raises the version, as the collider is not still during
        // the rest. Creating the body needs no raise here because the Rebuild that follows makes
        // one.
        if (!e.ownBodyMoved) ++_stillVersion;
        e.ownBodyMoved = true;
        e.ownBodyMovedAt = _syncs;
        e.ownBody->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.angle;
        e.ownBody = _world.CreateBody(&def);
    }
    e.ownPose = pose;
}

void PhysicsBodies::Rebuild(ColliderEntry& e, b2Body& body, const PlacedShape& shape, bool sensor) {
    DropFixture(e);
    ++_stillVersion;
    e.built = shape;
    e.builtSensor = sensor;
    e.hasBuilt = true;
    // An empty shape counts as built with nothing behind it, so later syncs can stop early until
    // its size changes.
    if (shape.shape.IsEmpty()) return;
    e.shapeBody = &body;
    if (sensor) {
        e.sensor.emplace(shape, /*withSkin=*/true);
        if (e.attached) e.attached->ApplyMass();
        return;
    }
    Box2DShape b2shape(shape, /*withSkin=*/true);
    b2FixtureDef def;
    def.shape = &b2shape.get();
    def.density = 1.0f;
    def.friction = kFriction;
    // The queries and contacts can get back to the entry through this pointer; it stays valid when
    // the list shifts because each entry is allocated on its own.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    // Box2D clones the shape, so the local one may go out of scope.
    e.fixture = body.CreateFixture(&def);
    if (e.attached) e.attached->ApplyMass();
}

void PhysicsBodies::DropFixture(ColliderEntry& e) {
    // Reset before the early return so that an empty shape, which has no shapeBody, is also built
    // anew.
    e.hasBuilt = false;
    if (!e.shapeBody) return;
    ++_stillVersion;
    if (e.fixture) e.shapeBody->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    e.sensor.reset();
    e.shapeBody = nullptr;
    if (e.attached) e.attached->ApplyMass();
}

void PhysicsBodies::WriteBack() {
    for (auto& b : _bodies) {
        b2Body* body = b->body->_body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Pose2D moved = PoseOf(*body);
        // Leaving resting bodies alone keeps their transforms' change stamps, so the next Sync can
        // skip them and their colliders.
        if (NearlyEqual(moved, b->pose)) continue;
        Transform& t = b->body->transform();
        t.SetPosition({moved.position.x, moved.position.y, t.position().z});
        // Box2D's angle is in world terms: a body at 90 degrees under a parent turned by 30 gets a
        // local rotation of 60.
        float parentTurn = t.parent() ? t.parent()->rotationZ() : 0.0f;
        t.SetLocalRotationZ(moved.angle * kRadToDeg - parentTurn);
        // Read back from the transform instead of storing the Box2D pose, because the conversion
        // rounds and SyncBody compares exactly; a tiny difference would teleport and wake the
        // body.
        b->pose = PoseOf(t);
    }
}

}  // namespace engine
