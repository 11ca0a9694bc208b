#pragma once
// The gears one tick has already stepped, in the order they stepped: the first is the gear the main gear
// touched. Ticks reach a handful of gears, so a vector beats a hashed set here.
#include <algorithm>
#include <vector>

namespace game {

class SlaveGear;

class VisitedGears {
public:
    bool Contains(const SlaveGear* gear) const { return std::find(_gears.begin(), _gears.end(), gear) != _gears.end(); }
    // False when the gear was already in the set.
    bool Add(SlaveGear* gear) {
        if (Contains(gear)) return false;
        _gears.push_back(gear);
        return true;
    }
    SlaveGear* First() const { return _gears.empty() ? nullptr : _gears.front(); }
    const std::vector<SlaveGear*>& InOrder() const { return _gears; }
    std::size_t size() const { return _gears.size(); }

private:
    std::vector<SlaveGear*> _gears;
};

}  // namespace game
