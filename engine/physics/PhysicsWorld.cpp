#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeMath2D.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using physics_detail::Box2DShape;
using physics_detail::PlacedShape;
using physics_detail::Pose2D;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kFriction = 0.4f;
// A trigger that jumped further than this in one step was teleported, not moved: no tests along the way.
constexpr float kTeleportDistance = 2.0f;
constexpr int kMaxSweepSamples = 32;
constexpr float kPointProbe = 1e-4f;

template <class T>
bool ById(const std::unique_ptr<T>& entry, ObjectId id) {
    return entry->id < id;
}

// The smallest half-width of a shape: how far it may move between two tests without skipping anything
// its own size.
float SweepSpacing(const ColliderShape2D& s) {
    return s.kind == ColliderShape2D::Kind::Circle ? s.radius : std::min(s.halfSize.x, s.halfSize.y);
}
}  // namespace

struct ColliderEntry {
    Collider2D* collider = nullptr;
    ObjectId id = 0;
    Rigidbody2D* attached = nullptr;  // the body it moves with, or none: then it has a static body of its own
    b2Body* ownBody = nullptr;
    Pose2D ownPose{};
    b2Fixture* fixture = nullptr;  // none for a shape with no area
    PlacedShape built{};           // the shape in its body's frame, as last built
    bool builtSensor = false;
    bool hasBuilt = false;
    PlacedShape lastWorld{};  // triggers: where the shape was at the last overlap test
    bool hasLastWorld = false;
};

struct BodyEntry {
    Rigidbody2D* body = nullptr;
    ObjectId id = 0;
    Pose2D pose{};  // the transform's pose as last pushed into or read back from Box2D
};

class PhysicsWorld::Impl {
  public:
    Impl(PhysicsWorld& owner, Scene& scene)
        : _owner(owner), _scene(scene), _world(b2Vec2(kDefaultGravity.x, kDefaultGravity.y)) {}
    ~Impl() { HandOverStrangers(); }

    b2World& world() { return _world; }

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);

    void Sync();
    void Step(float dt);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
    Collider2D* OverlapPoint(Vec2 point);

  private:
    ColliderEntry* FindCollider(const Collider2D& c);
    BodyEntry* FindBody(const Rigidbody2D& rb);
    Rigidbody2D* AttachedBodyOf(const Collider2D& c) const;
    void MigrateStrangers();
    void HandOverStrangers();
    void SyncBody(BodyEntry& b);
    void SyncCollider(ColliderEntry& e);
    void PlaceOwnBody(ColliderEntry& e, Pose2D pose);
    void Rebuild(ColliderEntry& e, b2Body& body, const PlacedShape& shape, bool sensor);
    void DropFixture(ColliderEntry& e);
    void WriteBack();
    void DetectTriggers();
    PlacedShape WorldShapeOf(const ColliderEntry& e) const;
    template <class Fn>
    void ForEachOverlap(const PlacedShape& probe, const ColliderEntry* self, Fn fn);

    PhysicsWorld& _owner;
    Scene& _scene;
    b2World _world;  // declared first among the Box2D users: destroyed after every entry
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;  // by creation id
    std::vector<std::unique_ptr<BodyEntry>> _bodies;         // by creation id
    TriggerTracker _triggers;
};

// ---- registration

void PhysicsWorld::Impl::Register(Collider2D& c) {
    if (c._world) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &c;
    entry->id = c.Id();
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), entry->id, ById<ColliderEntry>);
    _colliders.insert(at, std::move(entry));
    c._world = &_owner;
}

void PhysicsWorld::Impl::Unregister(Collider2D& c) {
    c._world = nullptr;
    ColliderEntry* e = FindCollider(c);
    if (!e) return;
    DropFixture(*e);
    if (e->ownBody) _world.DestroyBody(e->ownBody);
    _triggers.Forget(e->id);
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), e->id, ById<ColliderEntry>);
    _colliders.erase(at);
}

void PhysicsWorld::Impl::Register(Rigidbody2D& rb) {
    if (rb._world) return;
    Pose2D pose = physics_detail::PoseOf(rb.transform());
    if (!pose.IsFinite()) pose = {};
    b2BodyDef def;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    def.linearVelocity.Set(rb._velocity.x, rb._velocity.y);
    rb._body = _world.CreateBody(&def);
    rb._world = &_owner;
    rb.ApplySettings();
    rb.ApplyMass();
    if (rb._pendingForce.SqrMagnitude() > 0) rb.AddForce(rb._pendingForce, ForceMode2D::Force);
    rb._pendingForce = {};
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &rb;
    entry->id = rb.Id();
    entry->pose = pose;
    auto at = std::lower_bound(_bodies.begin(), _bodies.end(), entry->id, ById<BodyEntry>);
    _bodies.insert(at, std::move(entry));
}

void PhysicsWorld::Impl::Unregister(Rigidbody2D& rb) {
    // Its colliders lose their fixtures with the body and find their new owner at the next sync.
    for (auto& e : _colliders) {
        if (e->attached != &rb) continue;
        e->attached = nullptr;
        e->fixture = nullptr;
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

ColliderEntry* PhysicsWorld::Impl::FindCollider(const Collider2D& c) {
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), c.Id(), ById<ColliderEntry>);
    return at != _colliders.end() && (*at)->collider == &c ? at->get() : nullptr;
}

BodyEntry* PhysicsWorld::Impl::FindBody(const Rigidbody2D& rb) {
    auto at = std::lower_bound(_bodies.begin(), _bodies.end(), rb.Id(), ById<BodyEntry>);
    return at != _bodies.end() && (*at)->body == &rb ? at->get() : nullptr;
}

Rigidbody2D* PhysicsWorld::Impl::AttachedBodyOf(const Collider2D& c) const {
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
            if (rb->_world == &_owner) return rb;
    return nullptr;
}

// Objects handed to another scene (kept across loads, or re-parented there) move to that scene's world.
void PhysicsWorld::Impl::MigrateStrangers() {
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

// The scene is going away; whatever is still here belongs to other scenes now.
void PhysicsWorld::Impl::HandOverStrangers() {
    std::vector<Rigidbody2D*> bodies;
    for (auto& b : _bodies) bodies.push_back(b->body);
    std::vector<Collider2D*> colliders;
    for (auto& e : _colliders) colliders.push_back(e->collider);
    for (Rigidbody2D* rb : bodies) Unregister(*rb);
    for (Collider2D* c : colliders) Unregister(*c);
    for (Rigidbody2D* rb : bodies)
        if (&rb->scene() != &_scene && rb->isActiveAndEnabled()) rb->scene().physics().Register(*rb);
    for (Collider2D* c : colliders)
        if (&c->scene() != &_scene && c->isActiveAndEnabled()) c->scene().physics().Register(*c);
}

// ---- transforms into Box2D

void PhysicsWorld::Impl::Sync() {
    MigrateStrangers();
    for (auto& b : _bodies) SyncBody(*b);
    for (auto& e : _colliders) SyncCollider(*e);
}

void PhysicsWorld::Impl::SyncBody(BodyEntry& b) {
    Pose2D pose = physics_detail::PoseOf(b.body->transform());
    if (pose == b.pose || !pose.IsFinite()) return;
    b.pose = pose;
    b2Body* body = b.body->_body;
    body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    body->SetAwake(true);
}

void PhysicsWorld::Impl::SyncCollider(ColliderEntry& e) {
    Rigidbody2D* rb = AttachedBodyOf(*e.collider);
    if (rb != e.attached) {
        DropFixture(e);
        e.attached = rb;
    }
    if (rb && e.ownBody) {
        _world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    }
    Pose2D pose = physics_detail::PoseOf(e.collider->transform());
    if (!pose.IsFinite()) return;
    Pose2D frame{};  // the collider's own frame inside its body's frame
    b2Body* body = nullptr;
    if (rb) {
        frame = physics_detail::Relative(FindBody(*rb)->pose, pose);
        body = rb->_body;
    } else {
        PlaceOwnBody(e, pose);
        body = e.ownBody;
    }
    PlacedShape wanted = physics_detail::Place({e.collider->LocalShape(), 0}, frame);
    bool sensor = e.collider->isTrigger;
    if (e.hasBuilt && sensor == e.builtSensor && wanted.NearlyEquals(e.built)) return;
    Rebuild(e, *body, wanted, sensor);
}

void PhysicsWorld::Impl::PlaceOwnBody(ColliderEntry& e, Pose2D pose) {
    if (e.ownBody) {
        if (pose == e.ownPose) return;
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

void PhysicsWorld::Impl::Rebuild(ColliderEntry& e, b2Body& body, const PlacedShape& shape, bool sensor) {
    DropFixture(e);
    e.built = shape;
    e.builtSensor = sensor;
    e.hasBuilt = true;
    if (shape.shape.IsEmpty()) return;
    Box2DShape b2shape(shape, /*withSkin=*/true);
    b2FixtureDef def;
    def.shape = &b2shape.get();
    def.density = 1.0f;
    def.friction = kFriction;
    def.isSensor = sensor;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
    e.fixture = body.CreateFixture(&def);
    if (e.attached) e.attached->ApplyMass();
}

void PhysicsWorld::Impl::DropFixture(ColliderEntry& e) {
    e.hasBuilt = false;
    if (!e.fixture) return;
    e.fixture->GetBody()->DestroyFixture(e.fixture);
    e.fixture = nullptr;
    if (e.attached) e.attached->ApplyMass();
}

// ---- stepping

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    if (dt > 0) _world.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    DetectTriggers();
    // Last, and from a local list: listeners may change anything, this world included.
    TriggerTracker::Deliver(_triggers.TakeEntries());
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : _bodies) {
        b2Body* body = b->body->_body;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Pose2D moved = physics_detail::PoseOf(*body);
        if (physics_detail::NearlyEqual(moved, b->pose)) continue;
        Transform& t = b->body->transform();
        t.SetPosition({moved.position.x, moved.position.y, t.position().z});
        float parentTurn = t.parent() ? t.parent()->rotationZ() : 0.0f;
        t.SetLocalRotationZ(moved.angle * kRadToDeg - parentTurn);
        b->pose = physics_detail::PoseOf(t);
    }
}

PlacedShape PhysicsWorld::Impl::WorldShapeOf(const ColliderEntry& e) const {
    return physics_detail::Place(e.built, physics_detail::PoseOf(*e.fixture->GetBody()));
}

void PhysicsWorld::Impl::DetectTriggers() {
    for (auto& ep : _colliders) {
        ColliderEntry& e = *ep;
        if (!e.collider->isTrigger || !e.fixture || !e.fixture->GetBody()->IsEnabled()) {
            e.hasLastWorld = false;
            continue;
        }
        PlacedShape now = WorldShapeOf(e);
        auto seenOnTheWay = [&](ColliderEntry& other) {
            _triggers.Observe(*e.collider, *other.collider, false);
        };
        if (e.hasLastWorld) {
            float travel = (now.shape.center - e.lastWorld.shape.center).Magnitude();
            float spacing = SweepSpacing(now.shape);
            if (spacing > 0 && travel > spacing && travel <= kTeleportDistance) {
                int samples = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(travel / spacing)));
                for (int i = 1; i < samples; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(samples);
                    ForEachOverlap(physics_detail::Interpolate(e.lastWorld, now, t), &e, seenOnTheWay);
                }
            }
        }
        ForEachOverlap(now, &e,
                       [&](ColliderEntry& other) { _triggers.Observe(*e.collider, *other.collider, true); });
        e.lastWorld = now;
        e.hasLastWorld = true;
    }
    _triggers.EndStep();
}

// ---- queries

template <class Fn>
void PhysicsWorld::Impl::ForEachOverlap(const PlacedShape& probe, const ColliderEntry* self, Fn fn) {
    Box2DShape shape(probe, /*withSkin=*/false);
    b2Transform identity = physics_detail::Identity();
    b2AABB box;
    shape.get().ComputeAABB(&box, identity, 0);
    for (b2Fixture* f : physics_detail::FixturesIn(_world, box)) {
        auto* other = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
        if (!other || other == self) continue;
        if (self && (f->GetBody() == self->fixture->GetBody() ||
                     &other->collider->gameObject() == &self->collider->gameObject()))
            continue;
        if (physics_detail::ExactOverlap(shape.get(), identity, *f->GetShape(), f->GetBody()->GetTransform()))
            fn(*other);
    }
}

std::vector<Collider2D*> PhysicsWorld::Impl::OverlapCircleAll(Vec2 center, float radius) {
    Sync();
    PlacedShape circle;
    circle.shape.kind = ColliderShape2D::Kind::Circle;
    circle.shape.center = center;
    circle.shape.radius = std::max(radius, 0.0f);
    std::vector<Collider2D*> found;
    ForEachOverlap(circle, nullptr, [&](ColliderEntry& e) { found.push_back(e.collider); });
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Collider2D* PhysicsWorld::Impl::OverlapPoint(Vec2 point) {
    Sync();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kPointProbe, kPointProbe);
    box.upperBound = p + b2Vec2(kPointProbe, kPointProbe);
    Collider2D* best = nullptr;
    for (b2Fixture* f : physics_detail::FixturesIn(_world, box)) {
        auto* e = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
        if (e && f->TestPoint(p) && (!best || e->id > best->Id())) best = e->collider;
    }
    return best;
}

// ---- the public face

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = _impl->world().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    _impl->world().SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld::Step(float dt) {
    _impl->Step(dt);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius) const {
    return _impl->OverlapCircleAll(center, radius);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point) const {
    return _impl->OverlapPoint(point);
}

void PhysicsWorld::SyncTransforms() const {
    _impl->Sync();
}

void PhysicsWorld::Register(Collider2D& collider) {
    _impl->Register(collider);
}
void PhysicsWorld::Unregister(Collider2D& collider) {
    _impl->Unregister(collider);
}
void PhysicsWorld::Register(Rigidbody2D& body) {
    _impl->Register(body);
}
void PhysicsWorld::Unregister(Rigidbody2D& body) {
    _impl->Unregister(body);
}

}  // namespace engine
