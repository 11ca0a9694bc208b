#pragma once
#include "game/gears/Gear.h"

namespace game {

// The driving gear of the field; one per battle.
class MainGear : public Gear {
public:
    float _Rpm = 60;
    int Teeth() const { return _Teeth; }
};

}  // namespace game
