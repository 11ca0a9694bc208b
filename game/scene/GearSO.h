#pragma once
#include "game/scene/GameItemSO.h"

namespace game {

// Base of gear definitions; in a wave's offer the definition's kind decides which gear is offered.
struct GearSO : GameItemSO {};

}  // namespace game
