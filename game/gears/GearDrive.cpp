/*
 * Works out by distance in the XY plane which gears the main gear turns. DrivenGears starts from
 * the placed gears within reach of the teeth and spreads through their mesh neighbours;
 * WouldTurnAt tests a spot against the main gear, then against such a list. No state is kept here,
 * so each answer reflects the positions at the time of the call.
 */
#include "game/gears/GearDrive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"

namespace game {

using engine::Vec3;

namespace {

float DistanceXY(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float ColliderRadius(const SlaveGear& gear) {
    auto* circle = gear.gameObject().GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius : 0;
}

bool Contains(const std::vector<SlaveGear*>& gears, const SlaveGear* gear) {
    return std::find(gears.begin(), gears.end(), gear) != gears.end();
}

}  // namespace

// The reach is the farthest outer edge among the circle colliders under the main gear: a tooth
// centred 1.0 away with radius 0.2 gives 1.2. With no colliders it is 0.
float GearDrive::TeethReach(const MainGear& mainGear) {
    float reach = 0;
    Vec3 centre = mainGear.transform().position();
    for (auto* tooth : mainGear.gameObject().GetComponentsInChildren<engine::CircleCollider2D>(true))
        reach = std::max(reach, DistanceXY(tooth->transform().position(), centre) + tooth->radius);
    return reach;
}

bool GearDrive::TouchesMainGear(const MainGear& mainGear, Vec3 at, float gearRadius) {
    return DistanceXY(at, mainGear.transform().position()) <= TeethReach(mainGear) + gearRadius;
}

// Without a main gear nothing is driven. Contains admits each gear once, so the walk ends even
// where gears mesh in a loop, and indexing stays valid when push_back moves the list's storage.
std::vector<SlaveGear*> GearDrive::DrivenGears(const GearsFieldManager& field, const SlaveGear* ignore) {
    std::vector<SlaveGear*> driven;
    if (!field._MainGear) return driven;
    // Measured once for the whole pass, because TeethReach searches the main gear's children on
    // every call.
    float reach = TeethReach(*field._MainGear);
    Vec3 centre = field._MainGear->transform().position();
    for (GearPlace* place : field.GearPlaces) {
        auto* gear = place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr;
        if (!gear || gear == ignore || gear->IsDragging()) continue;
        if (DistanceXY(gear->transform().position(), centre) <= reach + ColliderRadius(*gear)) driven.push_back(gear);
    }
    // Breadth-first through the mesh: the list grows while it is walked.
    for (std::size_t i = 0; i < driven.size(); ++i)
        for (SlaveGear* next : driven[i]->NearSlavesGears())
            if (next != ignore && !next->IsDragging() && !Contains(driven, next)) driven.push_back(next);
    return driven;
}

bool GearDrive::WouldTurnAt(const GearsFieldManager& field, Vec3 at, float gearRadius,
                            const std::vector<SlaveGear*>& driven) {
    if (field._MainGear && TouchesMainGear(*field._MainGear, at, gearRadius)) return true;
    // Against other gears the spot is judged by the fixed mesh radius plus the neighbour's
    // collider; gearRadius matters only for the main gear.
    for (const SlaveGear* gear : driven)
        if (DistanceXY(at, gear->transform().position()) < SlaveGear::kMeshRadius + ColliderRadius(*gear)) return true;
    return false;
}

}  // namespace game
