#pragma once
// The two questions every unit on the lane asks each frame: which opposing unit to fight, and which units
// stand too close. LaneRoster answers them from sorted arrays; a test can put a plain scan in its place to
// check that the answers are the same.
#include <vector>

#include "engine/core/Math.h"

namespace game {

class UnitBase;

// A unit standing too close, with its position at the time of asking (which spares the asker a second look
// at the unit's transform).
struct Neighbour {
    UnitBase* unit = nullptr;
    engine::Vec3 at;
};

class LaneSearch {
public:
    virtual ~LaneSearch() = default;

    // The nearest activated, living opposing unit ahead of the unit (an employee also turns back for a
    // boss wherever it stands); of equally near ones, the one enabled first. nullptr when there is none.
    virtual UnitBase* NearestOpponent(const UnitBase& unit) = 0;
    // Every other activated, living unit whose squared distance from the unit is below sqDistance, in the
    // order they were enabled.
    virtual void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<Neighbour>& out) = 0;

    // An activated unit moved itself or died.
    virtual void UnitChanged(const UnitBase& /*unit*/) {}
    // A unit joined or left the lane, or was activated.
    virtual void Changed() {}
};

}  // namespace game
