#include "game/combat/LaneRoster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/UnitBase.h"

namespace game {

using engine::Vec3;

namespace {
auto ByX = [](const auto& entry, float x) { return entry.at.x < x; };
}  // namespace

void LaneRoster::Refresh(long long frame) {
    if (_dirty) {
        Rebuild();
    } else if (frame != _frame) {
        // Anything that moved a unit between frames is caught here.
        for (Side& side : _sides) Resort(side);
    }
    _frame = frame;
}

void LaneRoster::Rebuild() {
    _dirty = false;
    for (Side& side : _sides) side.clear();
    _bosses.clear();
    for (UnitBase* unit : UnitBase::AllUnits()) {
        unit->_laneSlot = -1;
        if (!unit->IsActivated()) continue;
        Entry entry{{}, unit->EnableOrder(), unit, false};
        Store(entry);
        SideOf(unit->IsEnemy()).push_back(entry);
        if (unit->IsBoss()) _bosses.push_back(unit);
    }
    for (Side& side : _sides) {
        std::sort(side.begin(), side.end(), [](const Entry& a, const Entry& b) { return a.at.x < b.at.x; });
        for (std::size_t i = 0; i < side.size(); ++i) side[i].unit->_laneSlot = static_cast<int>(i);
    }
}

void LaneRoster::Store(Entry& entry) {
    entry.at = entry.unit->transform().position();
    entry.onLane = entry.unit->IsActivated() && !entry.unit->IsDead();
}

void LaneRoster::Swap(Side& side, std::size_t a, std::size_t b) {
    std::swap(side[a], side[b]);
    side[a].unit->_laneSlot = static_cast<int>(a);
    side[b].unit->_laneSlot = static_cast<int>(b);
}

// Insertion sort: the arrays are nearly sorted already, so this costs about one pass.
void LaneRoster::Resort(Side& side) {
    for (std::size_t i = 0; i < side.size(); ++i) {
        Store(side[i]);
        for (std::size_t j = i; j > 0 && side[j - 1].at.x > side[j].at.x; --j) Swap(side, j - 1, j);
    }
}

void LaneRoster::UnitChanged(const UnitBase& unit) {
    if (_dirty || unit._laneSlot < 0) return;
    Side& side = SideOf(unit.IsEnemy());
    auto slot = static_cast<std::size_t>(unit._laneSlot);
    if (slot >= side.size() || side[slot].unit != &unit) {
        _dirty = true;
        return;
    }
    Store(side[slot]);
    while (slot > 0 && side[slot - 1].at.x > side[slot].at.x) {
        Swap(side, slot - 1, slot);
        --slot;
    }
    while (slot + 1 < side.size() && side[slot + 1].at.x < side[slot].at.x) {
        Swap(side, slot, slot + 1);
        ++slot;
    }
}

// Of equally near candidates the one enabled first wins, as in a scan in enabling order.
void LaneRoster::Consider(const Entry& entry, float sq, const Entry*& best, float& bestSq) {
    if (!best || sq < bestSq || (sq == bestSq && entry.order < best->order)) {
        best = &entry;
        bestSq = sq;
    }
}

UnitBase* LaneRoster::NearestOpponent(const UnitBase& unit) {
    Refresh(unit.time().frameCount);
    const Vec3 own = unit.transform().position();
    const bool enemy = unit.IsEnemy();
    const Side& opponents = SideOf(!enemy);
    const Entry* best = nullptr;
    float bestSq = 0;
    auto consider = [&](const Entry& e) {
        // The squared distance is never below the squared x gap, so past bestSq nothing further can win.
        float dx = e.at.x - own.x;
        if (best && dx * dx > bestSq) return false;
        if (e.onLane && e.unit != &unit) Consider(e, (e.at - own).SqrMagnitude(), best, bestSq);
        return true;
    };
    if (enemy) {
        // Ahead of an enemy is to the left: strictly smaller x.
        auto first = std::lower_bound(opponents.begin(), opponents.end(), own.x, ByX);
        for (auto it = first; it != opponents.begin();)
            if (!consider(*--it)) break;
        return best ? best->unit : nullptr;
    }
    auto first =
        std::upper_bound(opponents.begin(), opponents.end(), own.x, [](float x, const Entry& e) { return x < e.at.x; });
    for (auto it = first; it != opponents.end(); ++it)
        if (!consider(*it)) break;
    // Employees turn back for a boss wherever it stands.
    for (UnitBase* boss : _bosses) {
        const Entry& e = opponents[static_cast<std::size_t>(boss->_laneSlot)];
        if (!e.onLane || e.at.x > own.x) continue;  // ahead: already looked at
        Consider(e, (e.at - own).SqrMagnitude(), best, bestSq);
    }
    return best ? best->unit : nullptr;
}

void LaneRoster::UnitsCloserThan(const UnitBase& unit, float sqDistance, std::vector<UnitBase*>& out) {
    Refresh(unit.time().frameCount);
    out.clear();
    const Vec3 own = unit.transform().position();
    // A little wider than the distance itself, so rounding never leaves out a unit the exact test takes.
    const float reach = std::sqrt(sqDistance) * 1.001f + 1e-6f;
    // A crowd puts many units in the window: take the near ones without a branch, into a buffer that
    // holds every unit on the lane.
    std::size_t total = _sides[0].size() + _sides[1].size();
    if (_buffer.size() < total) _buffer.resize(total);
    std::size_t count = 0;
    for (const Side& side : _sides) {
        auto from = std::lower_bound(side.begin(), side.end(), own.x - reach, ByX);
        auto to = std::lower_bound(from, side.end(), std::nextafter(own.x + reach, HUGE_VALF), ByX);
        for (auto it = from; it != to; ++it) {
            _buffer[count] = &*it;
            bool near = (own - it->at).SqrMagnitude() < sqDistance;
            // Branch-free on purpose; as integers, which clang accepts without a warning.
            count += static_cast<std::size_t>(static_cast<int>(near) & static_cast<int>(it->onLane) &
                                              static_cast<int>(it->unit != &unit));
        }
    }
    _near.assign(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(count));
    std::sort(_near.begin(), _near.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    for (const Entry* e : _near) out.push_back(e->unit);
}

}  // namespace game
