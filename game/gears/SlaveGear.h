#pragma once
#include "game/gears/Gear.h"

namespace game {

// A gear the player places on the field.
class SlaveGear : public Gear {
public:
    bool Placed() const { return _placed; }
    int Level() const { return _level; }

protected:
    bool _placed = false;
    int _level = 1;
};

}  // namespace game
