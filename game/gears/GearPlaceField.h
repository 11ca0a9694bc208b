#pragma once
#include "game/gears/GearPlace.h"

namespace game {

// A place of the playing field around the main gear.
class GearPlaceField : public GearPlace {};

}  // namespace game
