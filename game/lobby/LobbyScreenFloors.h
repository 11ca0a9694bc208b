#pragma once
#include "game/lobby/LobbyScreen.h"

namespace game {

// The floor cards' screen; it only shows and hides.
class LobbyScreenFloors : public LobbyScreen {};

}  // namespace game
