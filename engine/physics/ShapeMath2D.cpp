/*
 * Turns transforms and bodies into poses, carries collider shapes between frames, and builds Box2D
 * shapes from them for overlap tests. Relative brings a pose into a frame and Place takes a shape
 * back out of one, both through Rotate. FixturesIn finds candidates by bounding box only;
 * ExactOverlap decides on the outlines, asking QuickCircles first and Box2D where that is unsure.
 */
#include "engine/physics/ShapeMath2D.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace engine::physics_detail {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Box2D rejects polygons with almost no area; tiny boxes are grown to this half size.
constexpr float kMinHalfSize = 0.001f;
constexpr float kSameTolerance = 1e-5f;

Vec2 Rotate(Vec2 v, float angle) {
    // Most things are not turned: cos(±0) is 1 and sin(±0) is that same zero, so skipping the call is exact.
    float c = angle == 0 ? 1.0f : std::cos(angle), s = angle == 0 ? angle : std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Box2D's exact test runs an iterative distance search; two circles clearly apart or clearly overlapping
// are answered from their centres. Near the rim, within a margin far above rounding, Box2D still decides.
enum class Quick { Apart, Overlap, Unsure };
Quick QuickCircles(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    if (a.GetType() != b2Shape::e_circle || b.GetType() != b2Shape::e_circle) return Quick::Unsure;
    b2Vec2 pa = b2Mul(xa, static_cast<const b2CircleShape&>(a).m_p);
    b2Vec2 pb = b2Mul(xb, static_cast<const b2CircleShape&>(b).m_p);
    double dx = static_cast<double>(pa.x) - pb.x, dy = static_cast<double>(pa.y) - pb.y;
    double reach = static_cast<double>(a.m_radius) + b.m_radius;
    // The margin grows with the coordinates because float rounding does. Radii of 0.5 at (0, 0)
    // and (3, 0) give reach 1 and margin 0.0005; the squared distance 9 exceeds 1.0005 squared, so
    // they are Apart.
    double margin = 1e-4 * (1.0 + reach + std::fabs(pa.x) + std::fabs(pa.y) + std::fabs(pb.x) + std::fabs(pb.y));
    double d2 = dx * dx + dy * dy;
    if (d2 > (reach + margin) * (reach + margin)) return Quick::Apart;
    // Without the first test, a reach below the margin would give a negative difference whose
    // square could pass for an overlap.
    if (reach > margin && d2 < (reach - margin) * (reach - margin)) return Quick::Overlap;
    return Quick::Unsure;
}

bool Near(float a, float b) { return std::fabs(a - b) <= kSameTolerance; }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// The remainder lies within half a turn either way: from 3.0 to -3.0 the plain difference is -6,
// but the result is about 0.283.
float ShortestTurn(float from, float to) { return std::remainder(to - from, 2 * std::numbers::pi_v<float>); }

class Collector : public b2QueryCallback {
public:
    explicit Collector(std::vector<b2Fixture*>& out) : found(out) {}
    std::vector<b2Fixture*>& found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // True asks Box2D to go on; false would end the query at the first fixture.
        return true;
    }
};
}  // namespace

bool Pose2D::IsFinite() const { return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle); }

// Angles are compared as plain numbers, so 0 and a full turn count as different.
bool PlacedShape::NearlyEquals(const PlacedShape& o) const {
    return shape.kind == o.shape.kind && Near(shape.center, o.shape.center) && Near(shape.radius, o.shape.radius) &&
           Near(shape.halfSize, o.shape.halfSize) && Near(angle, o.angle);
}

Pose2D PoseOf(const Transform& t) {
    Vec3 p = t.position();
    return {{p.x, p.y}, t.rotationZ() * kDegToRad};
}

Pose2D PoseOf(const b2Body& body) {
    b2Vec2 p = body.GetPosition();
    return {{p.x, p.y}, body.GetAngle()};
}

// The offset is turned back by the frame's angle. With the frame at (1, 0) turned by 90 degrees, a
// child at (1, 2) has offset (0, 2) and comes out at (2, 0); Place turns (2, 0) into (1, 2) again.
Pose2D Relative(Pose2D frame, Pose2D child) {
    return {Rotate(child.position - frame.position, -frame.angle), child.angle - frame.angle};
}

bool NearlyEqual(Pose2D a, Pose2D b) { return Near(a.position, b.position) && Near(a.angle, b.angle); }

PlacedShape Place(const PlacedShape& local, Pose2D frame) {
    PlacedShape out = local;
    out.shape.center = frame.position + Rotate(local.shape.center, frame.angle);
    out.angle = local.angle + frame.angle;
    return out;
}

// Only centre and angle are blended; kind and size are those of `to` for every t.
PlacedShape Interpolate(const PlacedShape& from, const PlacedShape& to, float t) {
    PlacedShape out = to;
    out.shape.center = from.shape.center + (to.shape.center - from.shape.center) * t;
    out.angle = from.angle + ShortestTurn(from.angle, to.angle) * t;
    return out;
}

Box2DShape::Box2DShape(const PlacedShape& placed, bool withSkin) {
    const ColliderShape2D& s = placed.shape;
    if (s.kind == ColliderShape2D::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p.Set(s.center.x, s.center.y);
        // A negative radius becomes 0, which makes the circle a point.
        circle.m_radius = std::max(s.radius, 0.0f);
        _shape = circle;
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(std::max(s.halfSize.x, kMinHalfSize), std::max(s.halfSize.y, kMinHalfSize),
                 b2Vec2(s.center.x, s.center.y), placed.angle);
    if (!withSkin) box.m_radius = 0;
    _shape = box;
}

// The reference points into this object, so it must not outlive it. The lambda's spelled-out
// return type lets both alternatives come back as the base class without a copy.
const b2Shape& Box2DShape::get() const {
    return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, _shape);
}

bool ExactOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    Quick quick = QuickCircles(a, xa, b, xb);
    if (quick != Quick::Unsure) return quick == Quick::Overlap;
    // Box2D rounds polygons by a small skin; test their bare outlines instead.
    auto bare = [](const b2Shape& s, b2PolygonShape& copy) -> const b2Shape* {
        if (s.GetType() != b2Shape::e_polygon) return &s;
        copy = static_cast<const b2PolygonShape&>(s);
        copy.m_radius = 0;
        return &copy;
    };
    // These live until the test is done because bare returns pointers to them.
    b2PolygonShape copyA, copyB;
    return b2TestOverlap(bare(a, copyA), 0, bare(b, copyB), 0, xa, xb);
}

std::vector<b2Fixture*> FixturesIn(const b2World& world, const b2AABB& box) {
    std::vector<b2Fixture*> found;
    FixturesIn(world, box, found);
    return found;
}

void FixturesIn(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found) {
    found.clear();
    Collector collector(found);
    world.QueryAABB(&collector, box);
}

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

}  // namespace engine::physics_detail
