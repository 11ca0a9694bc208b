#pragma once
#include "game/scene/GameItemBase.h"

namespace game {

// The player's end of the lane. Contact with units changes nothing: enemies notice by their own movement
// that they have passed it.
class PlayerSide : public GameItemBase {};

}  // namespace game
