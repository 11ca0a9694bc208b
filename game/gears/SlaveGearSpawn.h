#pragma once
#include "game/gears/SlaveGear.h"

namespace game {

// A driven gear bound to one employee; it fills with energy and releases units.
class SlaveGearSpawn : public SlaveGear {};

}  // namespace game
