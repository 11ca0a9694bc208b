#pragma once
#include "game/lobby/LobbyScreen.h"

namespace game {

// The screen the lobby opens on: announcing itself at set-up shows it and raises its tab's icon.
class LobbyScreenPlay : public LobbyScreen {
public:
    void Init() override;
};

}  // namespace game
