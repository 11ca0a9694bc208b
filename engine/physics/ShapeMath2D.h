#pragma once
// Internal to the physics layer: poses, collider shapes placed in a body's frame or in the world, and the
// conversions to Box2D shapes with exact overlap tests. Only physics sources include this (it pulls in
// Box2D).
#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "engine/physics/ColliderShape2D.h"

namespace engine {

class Transform;

namespace physics_detail {

// A position and an angle in radians.
struct Pose2D {
    Vec2 position{};
    float angle = 0;
    constexpr bool operator==(const Pose2D&) const = default;
    bool IsFinite() const;
};

// A collider's outline in some frame: a circle, or a box turned by `angle` radians about its centre.
struct PlacedShape {
    ColliderShape2D shape{};
    float angle = 0;
    bool NearlyEquals(const PlacedShape& o) const;
};

Pose2D PoseOf(const Transform& t);
Pose2D PoseOf(const b2Body& body);
// `child` seen from `frame`.
Pose2D Relative(Pose2D frame, Pose2D child);
bool NearlyEqual(Pose2D a, Pose2D b);
// A shape given in a frame whose pose inside the target frame is `frame`, expressed in the target frame.
PlacedShape Place(const PlacedShape& local, Pose2D frame);
// Where a shape lies between two placements, by t in [0, 1]; angles take the shorter way.
PlacedShape Interpolate(const PlacedShape& from, const PlacedShape& to, float t);

// A Box2D shape built from ours. Query shapes drop Box2D's polygon skin so that tests are exact; body
// fixtures keep it for stable contacts.
class Box2DShape {
public:
    Box2DShape(const PlacedShape& placed, bool withSkin);
    const b2Shape& get() const;

private:
    std::variant<b2CircleShape, b2PolygonShape> _shape;
};

// True when the two shapes share any point (touching counts), ignoring any polygon skin.
bool ExactOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb);
// Every fixture whose broad-phase box meets `box`, in the tree's order.
std::vector<b2Fixture*> FixturesIn(const b2World& world, const b2AABB& box);
// The same into a list the caller keeps, so a query every step allocates nothing.
void FixturesIn(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found);
b2Transform Identity();

}  // namespace physics_detail
}  // namespace engine
