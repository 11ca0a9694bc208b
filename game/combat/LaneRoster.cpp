#include "game/combat/LaneRoster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/UnitBase.h"

namespace game {

using engine::Vec3;

void LaneRoster::Side::Clear() {
    x.clear();
    y.clear();
    z.clear();
    onLane.clear();
    rank.clear();
    unit.clear();
}

void LaneRoster::Side::Add(UnitBase& u, std::uint32_t r) {
    x.push_back(0);
    y.push_back(0);
    z.push_back(0);
    onLane.push_back(0);
    rank.push_back(r);
    unit.push_back(&u);
    Store(size() - 1);
}

void LaneRoster::Side::Store(std::size_t i) {
    const UnitBase& u = *unit[i];
    Vec3 p = u.transform().position();
    x[i] = p.x;
    y[i] = p.y;
    z[i] = p.z;
    onLane[i] = u.IsActivated() && !u.IsDead() ? 1 : 0;
}

void LaneRoster::Side::Swap(std::size_t a, std::size_t b) {
    std::swap(x[a], x[b]);
    std::swap(y[a], y[b]);
    std::swap(z[a], z[b]);
    std::swap(onLane[a], onLane[b]);
    std::swap(rank[a], rank[b]);
    std::swap(unit[a], unit[b]);
    unit[a]->_laneSlot = static_cast<int>(a);
    unit[b]->_laneSlot = static_cast<int>(b);
}

// Insertion sort: the arrays are nearly sorted already, so this costs about one pass.
void LaneRoster::Side::Resort() {
    for (std::size_t i = 0; i < size(); ++i) {
        Store(i);
        for (std::size_t j = i; j > 0 && x[j - 1] > x[j]; --j) Swap(j - 1, j);
    }
}

void LaneRoster::Side::Bubble(std::size_t slot) {
    while (slot > 0 && x[slot - 1] > x[slot]) {
        Swap(slot - 1, slot);
        --slot;
    }
    while (slot + 1 < size() && x[slot + 1] < x[slot]) {
        Swap(slot, slot + 1);
        ++slot;
    }
}

void LaneRoster::Side::Index() {
    const std::size_t n = size();
    cellStart.assign(n + 1, static_cast<std::uint32_t>(n));
    if (n == 0) return;
    lowest = x[0];
    float span = x[n - 1] - lowest;
    cellsPerUnit = span > 0 ? static_cast<float>(n) / span : 0;
    // Cell grows with x, so the first slot of each cell is where the cell number first reaches it.
    std::size_t filled = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t cell = Cell(x[i]); filled <= cell; ++filled) cellStart[filled] = static_cast<std::uint32_t>(i);
}

std::size_t LaneRoster::Side::Cell(float value) const {
    float at = (value - lowest) * cellsPerUnit;
    if (!(at > 0)) return 0;
    std::size_t last = cellStart.size() - 1;
    return at >= static_cast<float>(last) ? last : static_cast<std::size_t>(at);
}

std::size_t LaneRoster::Side::CountBelow(float value) const {
    std::size_t i = cellStart[Cell(value)];
    while (i > 0 && x[i - 1] >= value) --i;
    while (i < size() && x[i] < value) ++i;
    return i;
}

std::size_t LaneRoster::Side::CountNotAbove(float value) const {
    std::size_t i = cellStart[Cell(value)];
    while (i > 0 && x[i - 1] > value) --i;
    while (i < size() && x[i] <= value) ++i;
    return i;
}

void LaneRoster::Refresh(long long frame) {
    if (_dirty) {
        Rebuild();
    } else if (frame != _frame) {
        // Anything that moved a unit between frames is caught here.
        for (Side& side : _sides) side.Resort();
    } else {
        return;
    }
    for (Side& side : _sides) side.Index();
    _frame = frame;
}

void LaneRoster::Rebuild() {
    _dirty = false;
    for (Side& side : _sides) side.Clear();
    _bosses.clear();
    _joining.clear();
    // AllUnits is in order of enabling.
    std::uint32_t ranks = 0;
    for (UnitBase* unit : UnitBase::AllUnits()) {
        unit->_laneSlot = -1;
        if (!unit->IsActivated()) continue;
        _joining.push_back({unit->transform().position().x, unit, ranks++});
        if (unit->IsBoss()) _bosses.push_back(unit);
    }
    std::sort(_joining.begin(), _joining.end(), [](const Joining& a, const Joining& b) { return a.x < b.x; });
    for (const Joining& j : _joining) {
        Side& side = SideOf(j.unit->IsEnemy());
        j.unit->_laneSlot = static_cast<int>(side.size());
        side.Add(*j.unit, j.rank);
    }
    std::size_t larger = std::max(_sides[0].size(), _sides[1].size());
    _near.resize(larger);
    _slots.resize(larger);
    _found.Reset(ranks);
}

void LaneRoster::UnitChanged(const UnitBase& unit) {
    if (_dirty || unit._laneSlot < 0) return;
    Side& side = SideOf(unit.IsEnemy());
    auto slot = static_cast<std::size_t>(unit._laneSlot);
    if (slot >= side.size() || side.unit[slot] != &unit) {
        _dirty = true;
        return;
    }
    side.Store(slot);
    side.Bubble(slot);
}

UnitBase* LaneRoster::NearestOpponent(const UnitBase& unit) {
    Refresh(unit.time().frameCount);
    const Vec3 own = unit.transform().position();
    const bool enemy = unit.IsEnemy();
    const Side& opponents = SideOf(!enemy);
    std::size_t best = opponents.size();
    float bestSq = 0;
    // Of equally near candidates the one enabled first wins, as in a scan in enabling order.
    auto consider = [&](std::size_t i) {
        float sq = (opponents.At(i) - own).SqrMagnitude();
        if (best == opponents.size() || sq < bestSq || (sq == bestSq && opponents.rank[i] < opponents.rank[best])) {
            best = i;
            bestSq = sq;
        }
    };
    // The last frame's target, if it still counts, is usually the answer or near it: starting from it
    // ends the walk along the lane early. The choice stays the same, as the nearest-then-earliest rule does
    // not depend on which candidate is looked at first.
    if (const UnitBase* last = unit.Target(); last && last->_laneSlot >= 0 && last->IsEnemy() != enemy) {
        auto slot = static_cast<std::size_t>(last->_laneSlot);
        if (slot < opponents.size() && opponents.unit[slot] == last && opponents.onLane[slot] &&
            (enemy ? opponents.x[slot] < own.x : opponents.x[slot] > own.x || last->IsBoss()))
            consider(slot);
    }
    // The squared distance is never below the squared x gap, so past bestSq nothing further can win.
    auto beyondBest = [&](std::size_t i) {
        float dx = opponents.x[i] - own.x;
        return best != opponents.size() && dx * dx > bestSq;
    };
    const std::vector<float>& xs = opponents.x;
    if (enemy) {
        // Ahead of an enemy is to the left: strictly smaller x.
        std::size_t first = opponents.CountBelow(own.x);
        for (std::size_t i = first; i-- > 0;) {
            if (beyondBest(i)) break;
            if (opponents.onLane[i]) consider(i);
        }
        return best == opponents.size() ? nullptr : opponents.unit[best];
    }
    std::size_t first = opponents.CountNotAbove(own.x);
    for (std::size_t i = first; i < xs.size(); ++i) {
        if (beyondBest(i)) break;
        if (opponents.onLane[i]) consider(i);
    }
    // Employees turn back for a boss wherever it stands.
    for (UnitBase* boss : _bosses) {
        auto slot = static_cast<std::size_t>(boss->_laneSlot);
        if (!opponents.onLane[slot] || xs[slot] > own.x) continue;  // ahead: already looked at
        consider(slot);
    }
    return best == opponents.size() ? nullptr : opponents.unit[best];
}

void LaneRoster::CollectCloserThan(const Side& side, const UnitBase& unit, Vec3 own, float reach, float sqDistance) {
    const std::vector<float>& xs = side.x;
    const float low = own.x - reach, high = own.x + reach;
    const std::size_t from = side.CountBelow(low);
    const std::size_t to = side.CountNotAbove(high);
    // A crowd puts many units in the window. The distances are worked out in one straight pass the compiler
    // can vectorise, the same sums in the same order as a scan's; only the few near ones are looked at
    // again.
    const float* x = xs.data() + from;
    const float* y = side.y.data() + from;
    const float* z = side.z.data() + from;
    const std::uint32_t* onLane = side.onLane.data() + from;
    std::uint32_t* near = _near.data();
    const std::size_t n = to - from;
    for (std::size_t i = 0; i < n; ++i) {
        float dx = own.x - x[i], dy = own.y - y[i], dz = own.z - z[i];
        near[i] = static_cast<std::uint32_t>(dx * dx + dy * dy + dz * dz < sqDistance) & onLane[i];
    }
    std::uint32_t* slots = _slots.data();
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        slots[count] = static_cast<std::uint32_t>(from + i);
        count += near[i];
    }
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t slot = slots[k];
        UnitBase* other = side.unit[slot];
        if (other != &unit) _found.Add(side.rank[slot], {other, side.At(slot)});
    }
}

void LaneRoster::UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<Neighbour>& out) {
    Refresh(unit.time().frameCount);
    const Vec3 own = unit.transform().position();
    // A little wider than the distance itself, so rounding never leaves out a unit the exact test takes.
    const float reach = std::sqrt(sqDistance) * 1.001f + 1e-6f;
    for (const Side& side : _sides) CollectCloserThan(side, unit, own, reach, sqDistance);
    // In order of enabling, so the asker sums its pushes and draws its random numbers as a scan would.
    _found.HandOver(out);
}

}  // namespace game
