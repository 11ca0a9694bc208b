/*
 * Switches a screen's content on and off from the manager's screen-change event. Inject has to run
 * before Init, because without the manager Init only hides the content and subscribes to nothing.
 */
#include "game/lobby/LobbyScreen.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "game/lobby/LobbyManager.h"

namespace game {

void LobbyScreen::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

void LobbyScreen::Init() {
    // Starts hidden, so nothing shows until this screen's name is announced.
    if (_Vis) _Vis->SetActive(false);
    if (_lobbyManager)
        _screenSubscription =
            _lobbyManager->OnChangeScreenEvent.Subscribe([this](const std::string& name) { OnShowScreen(name); });
}

void LobbyScreen::OnShowScreen(const std::string& screenName) {
    if (_Vis) _Vis->SetActive(screenName == _ScreenName);
}

}  // namespace game
