#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/ShapeMath2D.h"
#include "engine/physics/TriggerTracker.h"

namespace engine {

using physics_detail::Box2DShape;
using physics_detail::PlacedShape;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxSweepSamples = 32;
constexpr float kPointProbe = 1e-4f;

// The smallest half-width of a shape: how far it may move between two tests without skipping anything
// its own size.
float SweepSpacing(const ColliderShape2D& s) {
    return s.kind == ColliderShape2D::Kind::Circle ? s.radius : std::min(s.halfSize.x, s.halfSize.y);
}
}  // namespace

class PhysicsWorld::Impl {
public:
    Impl(PhysicsWorld& owner, Scene& scene)
        : _world(b2Vec2(kDefaultGravity.x, kDefaultGravity.y)), _bodies(owner, scene, _world, _triggers) {}

    b2World& world() { return _world; }
    PhysicsBodies& bodies() { return _bodies; }

    void Step(float dt);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius);
    Collider2D* OverlapPoint(Vec2 point);

private:
    // A collider's box in the world for the trigger pass, a little larger than its shape.
    struct Candidate {
        b2AABB box;
        const b2Shape* shape;
        const b2Body* body;
        ColliderEntry* entry;
    };

    void DetectTriggers();
    void GatherCandidates();
    void GatherStill();
    static Candidate BoxOf(ColliderEntry& e);
    static bool LeftEdgeFirst(const Candidate& a, const Candidate& b);
    static bool CreatedFirst(const Candidate& a, const Candidate& b);
    static void Sort(std::vector<Candidate>& boxes);
    static float WidestOf(const std::vector<Candidate>& boxes);
    PlacedShape WorldShapeOf(const ColliderEntry& e) const;
    template <class Fn>
    void ForEachOverlap(const PlacedShape& probe, const ColliderEntry* self, Fn fn);
    template <class Fn>
    void ForEachCandidateOverlap(const PlacedShape& probe, const ColliderEntry& self, Fn fn);
    static bool Excluded(const b2Body* body, const ColliderEntry* other, const ColliderEntry* self);

    // Destroyed in reverse: the bodies first (they hand strangers over and forget their overlaps), then
    // the tracker, and Box2D's world last.
    b2World _world;
    TriggerTracker _triggers;
    PhysicsBodies _bodies;
    std::vector<b2Fixture*> _found;  // reused by every overlap query: the listeners it calls never query
    // The trigger pass's own broad phase, made once a step: boxes no wider than kWideBox sorted by their
    // left edge, and the few wider ones apart. It asks much less than Box2D's tree, whose boxes are fattened
    // for moving bodies; candidates are only ever passed to the same exact test.
    std::vector<Candidate> _narrow;
    std::vector<Candidate> _wide;
    // The still colliders' share of those lists, kept while PhysicsBodies::stillVersion() stays the same;
    // each step only the others are gathered and merged in, giving the very lists a full gather would.
    std::vector<Candidate> _stillNarrow, _stillWide;
    std::vector<Candidate> _movingNarrow, _movingWide;
    std::uint64_t _stillGatheredAt = ~std::uint64_t{0};  // no version yet: gathered at the first step
    // The widest narrow box of this step, and of the still ones: how far left of a probe a box that
    // reaches it may start.
    float _narrowWidth = 0, _stillNarrowWidth = 0;
    // The triggers taking part in this pass, by creation id; found while the candidates are gathered.
    std::vector<ColliderEntry*> _probes;
    std::uint64_t _pass = 0;  // trigger passes so far: the first is 1
};

namespace {
constexpr float kWideBox = 2.0f;
// Far above rounding and far below any gap that matters: a pair the exact test calls touching is always a
// candidate.
constexpr float kBoxMargin = 1e-3f;

b2AABB Grown(b2AABB box) {
    b2Vec2 margin(kBoxMargin, kBoxMargin);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return box;
}

bool BoxesMeet(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x && b.lowerBound.x <= a.upperBound.x && a.lowerBound.y <= b.upperBound.y &&
           b.lowerBound.y <= a.upperBound.y;
}
}  // namespace

void PhysicsWorld::Impl::Step(float dt) {
    _bodies.Sync();
    if (dt > 0) _world.Step(dt, kVelocityIterations, kPositionIterations);
    _bodies.WriteBack();
    DetectTriggers();
    // Last, and from a local list: listeners may change anything, this world included.
    TriggerTracker::Deliver(_triggers.TakeEntries());
}

PlacedShape PhysicsWorld::Impl::WorldShapeOf(const ColliderEntry& e) const {
    return physics_detail::Place(e.built, physics_detail::PoseOf(*e.shapeBody));
}

namespace {
bool TakesPartInTriggerPass(const ColliderEntry& e) {
    // Built shapes of bodies taking part: what Box2D's tree holds, and the triggers beside it.
    return e.shapeBody && e.shapeBody->IsEnabled();
}

float WidthOf(const b2AABB& box) { return box.upperBound.x - box.lowerBound.x; }

bool IsWide(const b2AABB& box) { return WidthOf(box) > kWideBox; }
}  // namespace

PhysicsWorld::Impl::Candidate PhysicsWorld::Impl::BoxOf(ColliderEntry& e) {
    b2AABB box;
    const b2Shape* shape = e.Shape();
    shape->ComputeAABB(&box, e.shapeBody->GetTransform(), 0);
    return {Grown(box), shape, e.shapeBody, &e};
}

bool PhysicsWorld::Impl::LeftEdgeFirst(const Candidate& a, const Candidate& b) {
    return a.box.lowerBound.x != b.box.lowerBound.x ? a.box.lowerBound.x < b.box.lowerBound.x
                                                    : a.entry->id < b.entry->id;
}

bool PhysicsWorld::Impl::CreatedFirst(const Candidate& a, const Candidate& b) { return a.entry->id < b.entry->id; }

void PhysicsWorld::Impl::Sort(std::vector<Candidate>& boxes) { std::sort(boxes.begin(), boxes.end(), LeftEdgeFirst); }

float PhysicsWorld::Impl::WidestOf(const std::vector<Candidate>& boxes) {
    float widest = 0;
    for (const Candidate& c : boxes) widest = std::max(widest, WidthOf(c.box));
    return widest;
}

void PhysicsWorld::Impl::GatherStill() {
    _stillNarrow.clear();
    _stillWide.clear();
    for (auto& ep : _bodies.colliders()) {
        ColliderEntry& e = *ep;
        if (!PhysicsBodies::IsStill(e) || !TakesPartInTriggerPass(e)) continue;
        Candidate c = BoxOf(e);
        (IsWide(c.box) ? _stillWide : _stillNarrow).push_back(c);
    }
    Sort(_stillNarrow);
    _stillNarrowWidth = WidestOf(_stillNarrow);
    _stillGatheredAt = _bodies.stillVersion();
}

void PhysicsWorld::Impl::GatherCandidates() {
    if (_stillGatheredAt != _bodies.stillVersion()) GatherStill();
    _movingNarrow.clear();
    _movingWide.clear();
    _probes.clear();
    for (auto& ep : _bodies.colliders()) {
        ColliderEntry& e = *ep;
        if (!TakesPartInTriggerPass(e)) continue;
        if (e.collider->isTrigger) _probes.push_back(&e);
        if (PhysicsBodies::IsStill(e)) continue;
        Candidate c = BoxOf(e);
        (IsWide(c.box) ? _movingWide : _movingNarrow).push_back(c);
    }
    Sort(_movingNarrow);
    _narrowWidth = std::max(_stillNarrowWidth, WidestOf(_movingNarrow));
    // Both halves are in the full lists' orders (a total order: ids are unique), so merging gives them.
    _narrow.resize(_stillNarrow.size() + _movingNarrow.size());
    std::merge(_stillNarrow.begin(), _stillNarrow.end(), _movingNarrow.begin(), _movingNarrow.end(), _narrow.begin(),
               LeftEdgeFirst);
    _wide.resize(_stillWide.size() + _movingWide.size());
    std::merge(_stillWide.begin(), _stillWide.end(), _movingWide.begin(), _movingWide.end(), _wide.begin(),
               CreatedFirst);
}

void PhysicsWorld::Impl::DetectTriggers() {
    ++_pass;
    GatherCandidates();
    for (ColliderEntry* probe : _probes) {
        ColliderEntry& e = *probe;
        PlacedShape now = WorldShapeOf(e);
        auto seenOnTheWay = [&](ColliderEntry& other) { _triggers.Observe(*e.collider, *other.collider, false); };
        // Swept only from where the last pass saw it: a trigger that sat a pass out starts afresh.
        if (e.lastWorldPass != 0 && e.lastWorldPass + 1 == _pass) {
            float travel = (now.shape.center - e.lastWorld.shape.center).Magnitude();
            float spacing = SweepSpacing(now.shape);
            if (spacing > 0 && travel > spacing && travel <= kTeleportDistance) {
                int samples = std::min(kMaxSweepSamples, static_cast<int>(std::ceil(travel / spacing)));
                for (int i = 1; i < samples; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(samples);
                    ForEachCandidateOverlap(physics_detail::Interpolate(e.lastWorld, now, t), e, seenOnTheWay);
                }
            }
        }
        ForEachCandidateOverlap(now, e,
                                [&](ColliderEntry& other) { _triggers.Observe(*e.collider, *other.collider, true); });
        e.lastWorld = now;
        e.lastWorldPass = _pass;
    }
    _triggers.EndStep();
}

template <class Fn>
void PhysicsWorld::Impl::ForEachOverlap(const PlacedShape& probe, const ColliderEntry* self, Fn fn) {
    Box2DShape shape(probe, /*withSkin=*/false);
    b2Transform identity = physics_detail::Identity();
    b2AABB box;
    shape.get().ComputeAABB(&box, identity, 0);
    physics_detail::FixturesIn(_world, box, _found);
    for (b2Fixture* f : _found) {
        auto* other = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
        if (Excluded(f->GetBody(), other, self)) continue;
        if (physics_detail::ExactOverlap(shape.get(), identity, *f->GetShape(), f->GetBody()->GetTransform()))
            fn(*other);
    }
    // Triggers are not in Box2D's tree: each one taking part is tested on its own.
    box = Grown(box);
    for (auto& ep : _bodies.colliders()) {
        ColliderEntry& e = *ep;
        if (!e.sensor || !TakesPartInTriggerPass(e) || Excluded(e.shapeBody, &e, self)) continue;
        if (!BoxesMeet(box, BoxOf(e).box)) continue;
        if (physics_detail::ExactOverlap(shape.get(), identity, *e.Shape(), e.shapeBody->GetTransform())) fn(e);
    }
}

bool PhysicsWorld::Impl::Excluded(const b2Body* body, const ColliderEntry* other, const ColliderEntry* self) {
    if (!other || other == self) return true;
    return self && (body == self->shapeBody || &other->collider->gameObject() == &self->collider->gameObject());
}

// The same answers as ForEachOverlap, in another order (entries are sorted before they are delivered), from
// the boxes gathered for this step.
template <class Fn>
void PhysicsWorld::Impl::ForEachCandidateOverlap(const PlacedShape& probe, const ColliderEntry& self, Fn fn) {
    Box2DShape shape(probe, /*withSkin=*/false);
    b2Transform identity = physics_detail::Identity();
    b2AABB box;
    shape.get().ComputeAABB(&box, identity, 0);
    box = Grown(box);
    auto test = [&](const Candidate& c) {
        if (!BoxesMeet(box, c.box) || Excluded(c.body, c.entry, &self)) return;
        if (physics_detail::ExactOverlap(shape.get(), identity, *c.shape, c.body->GetTransform())) fn(*c.entry);
    };
    for (const Candidate& c : _wide) test(c);
    // A narrow box that reaches the probe starts at most its width left of it. The margin covers the
    // rounding of the widths, so no box that meets the probe is left out.
    float from = box.lowerBound.x - std::min(kWideBox, _narrowWidth + kBoxMargin);
    auto it = std::lower_bound(_narrow.begin(), _narrow.end(), from,
                               [](const Candidate& c, float x) { return c.box.lowerBound.x < x; });
    for (; it != _narrow.end() && it->box.lowerBound.x <= box.upperBound.x; ++it) test(*it);
}

std::vector<Collider2D*> PhysicsWorld::Impl::OverlapCircleAll(Vec2 center, float radius) {
    _bodies.Sync();
    PlacedShape circle;
    circle.shape.kind = ColliderShape2D::Kind::Circle;
    circle.shape.center = center;
    circle.shape.radius = std::max(radius, 0.0f);
    std::vector<Collider2D*> found;
    ForEachOverlap(circle, nullptr, [&](ColliderEntry& e) { found.push_back(e.collider); });
    std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Collider2D* PhysicsWorld::Impl::OverlapPoint(Vec2 point) {
    _bodies.Sync();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p - b2Vec2(kPointProbe, kPointProbe);
    box.upperBound = p + b2Vec2(kPointProbe, kPointProbe);
    Collider2D* best = nullptr;
    for (b2Fixture* f : physics_detail::FixturesIn(_world, box)) {
        auto* e = reinterpret_cast<ColliderEntry*>(f->GetUserData().pointer);
        if (e && f->TestPoint(p) && (!best || e->id > best->Id())) best = e->collider;
    }
    for (auto& ep : _bodies.colliders()) {
        const ColliderEntry& e = *ep;
        if (!e.sensor || !TakesPartInTriggerPass(e)) continue;
        if (e.Shape()->TestPoint(e.shapeBody->GetTransform(), p) && (!best || e.id > best->Id())) best = e.collider;
    }
    return best;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : _impl(std::make_unique<Impl>(*this, scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = _impl->world().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) { _impl->world().SetGravity(b2Vec2(gravity.x, gravity.y)); }

void PhysicsWorld::Step(float dt) { _impl->Step(dt); }

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius) const {
    return _impl->OverlapCircleAll(center, radius);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point) const { return _impl->OverlapPoint(point); }

void PhysicsWorld::SyncTransforms() const { _impl->bodies().Sync(); }

void PhysicsWorld::Register(Collider2D& collider) { _impl->bodies().Register(collider); }
void PhysicsWorld::Unregister(Collider2D& collider) { _impl->bodies().Unregister(collider); }
void PhysicsWorld::Register(Rigidbody2D& body) { _impl->bodies().Register(body); }
void PhysicsWorld::Unregister(Rigidbody2D& body) { _impl->bodies().Unregister(body); }

}  // namespace engine
