/*
 * Subscribes through the base set-up first, so its own announcement reaches it too.
 */
#include "game/lobby/LobbyScreenPlay.h"

#include "game/lobby/LobbyManager.h"

namespace game {

void LobbyScreenPlay::Init() {
    LobbyScreen::Init();
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke(_ScreenName);
}

}  // namespace game
