#pragma once
// Which gears of the field a turn of the main gear reaches, and whether a gear put on a place would turn:
// what the field shows the player so a gear out of reach is seen at once.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class GearsFieldManager;
class MainGear;
class SlaveGear;

class GearDrive {
public:
    // A gear whose collider comes within this of the main gear's teeth is ticked by them.
    static float TeethReach(const MainGear& mainGear);
    static bool TouchesMainGear(const MainGear& mainGear, engine::Vec3 at, float gearRadius);
    // The placed gears on the field that the main gear turns, directly or through the mesh, in field order
    // of discovery. `ignore` (a gear being dragged) counts as absent.
    static std::vector<SlaveGear*> DrivenGears(const GearsFieldManager& field, const SlaveGear* ignore = nullptr);
    // Whether a gear of `gearRadius` put at `at` would turn with the gears driven now.
    static bool WouldTurnAt(const GearsFieldManager& field, engine::Vec3 at, float gearRadius,
                            const std::vector<SlaveGear*>& driven);
};

}  // namespace game
