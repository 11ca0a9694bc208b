#pragma once
#include "game/gears/SlaveGear.h"

namespace game {

// A driven gear that releases nothing and raises every spawn gear's energy gain.
class SlaveGearTrans : public SlaveGear {};

}  // namespace game
