/*
 * Sets a floor card's button and lock from the single flag _isAvailable, so the card is either
 * pressable or covered; LobbyManager calls Init during its Awake.
 */
#include "game/lobby/FloorPlace.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/lobby/LobbyManager.h"

namespace game {

void FloorPlace::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

void FloorPlace::Init() {
    _button = GetComponent<engine::Button>();
    if (_button) _button->interactable = _isAvailable;
    if (_Lock) _Lock->SetActive(!_isAvailable);
}

}  // namespace game
