#pragma once
// The lane's units, each side in an array sorted by x, so the nearest opponent and the units too close are
// found by looking outward from a unit's own place instead of at every unit. The arrays are rebuilt when a
// unit joins, leaves or is activated, re-sorted once a frame, and kept sorted as each unit moves itself
// during the frame, so every answer sees the positions of that moment, as a scan would.
#include <vector>

#include "engine/core/Math.h"
#include "game/combat/LaneSearch.h"

namespace game {

class LaneRoster : public LaneSearch {
public:
    UnitBase* NearestOpponent(const UnitBase& unit) override;
    void UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<UnitBase*>& out) override;
    void UnitChanged(const UnitBase& unit) override;
    void Changed() override { _dirty = true; }

private:
    // The unit as of its last move or death, so a search reads the array alone.
    struct Entry {
        engine::Vec3 at;
        unsigned long long order;  // when it was enabled: ties go to the earlier
        UnitBase* unit;
        bool onLane;  // activated and alive
    };
    using Side = std::vector<Entry>;

    void Refresh(long long frame);
    void Rebuild();
    void Resort(Side& side);
    static void Store(Entry& entry);
    static void Consider(const Entry& entry, float sq, const Entry*& best, float& bestSq);
    void Swap(Side& side, std::size_t a, std::size_t b);
    Side& SideOf(bool enemy) { return _sides[enemy ? 1 : 0]; }

    Side _sides[2];  // employees, enemies
    std::vector<UnitBase*> _bosses;
    std::vector<const Entry*> _buffer, _near;
    bool _dirty = true;
    long long _frame = -1;
};

}  // namespace game
