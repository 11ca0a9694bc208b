#pragma once
// The lane's units, each side in an array sorted by x, so the nearest opponent and the units too close are
// found by looking outward from a unit's own place instead of at every unit. The arrays are rebuilt when a
// unit joins, leaves or is activated, re-sorted once a frame, and kept sorted as each unit moves itself
// during the frame, so every answer sees the positions of that moment, as a scan would.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/LaneSearch.h"
#include "game/combat/RankOrder.h"

namespace game {

class LaneRoster : public LaneSearch {
public:
    UnitBase* NearestOpponent(const UnitBase& unit) override;
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<Neighbour>& out) override;
    void UnitChanged(const UnitBase& unit) override;
    void Changed() override { _dirty = true; }

private:
    // One side's units as of their last move or death, a column per field: a crowd's search reads only the
    // positions, packed together, and the rest only for the few units it finds.
    struct Side {
        std::vector<float> x, y, z;
        std::vector<std::uint32_t> onLane;  // 1 while activated and alive, else 0
        // Its place in the order of enabling: ties go to the earlier, and the units too close are given
        // in this order.
        std::vector<std::uint32_t> rank;
        std::vector<UnitBase*> unit;

        std::size_t size() const { return x.size(); }
        engine::Vec3 At(std::size_t i) const { return {x[i], y[i], z[i]}; }
        void Clear();
        void Add(UnitBase& unit, std::uint32_t rank);
        void Store(std::size_t i);
        void Swap(std::size_t a, std::size_t b);
        void Resort();
        void Bubble(std::size_t slot);
        // How many xs are below the value, and how many are not above it.
        std::size_t CountBelow(float value) const;
        std::size_t CountNotAbove(float value) const;
        void Index();

        // Where to start looking for an x: for each of equal cells between the lowest and the highest x,
        // the first slot in or past it. Made once a frame; the moves during the frame leave it a slot or
        // two off, so a look-up starts there and steps to the exact place.
        std::vector<std::uint32_t> cellStart;
        float lowest = 0, cellsPerUnit = 0;
        std::size_t Cell(float value) const;
    };
    struct Joining {
        float x;
        UnitBase* unit;
        std::uint32_t rank;
    };

    void Refresh(long long frame);
    void Rebuild();
    void CollectCloserThan(const Side& side, const UnitBase& unit, engine::Vec3 own, float reach, float sqDistance);
    Side& SideOf(bool enemy) { return _sides[enemy ? 1 : 0]; }

    Side _sides[2];  // employees, enemies
    std::vector<UnitBase*> _bosses;
    std::vector<Joining> _joining;
    // Scratch for one search of the units too close: the window's near flags and slots, sized to the larger
    // side, and the units found.
    std::vector<std::uint32_t> _near, _slots;
    RankOrder _found;
    bool _dirty = true;
    long long _frame = -1;
};

}  // namespace game
