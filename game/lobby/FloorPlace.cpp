/*
 * Shows one floor in the lobby as open or locked and lets the player choose an open one. Init
 * settles availability from the progress reached; a press records the choice, announces it through
 * the lobby manager's event and moves to the play screen.
 */
#include "game/lobby/FloorPlace.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/FloorProgress.h"
#include "game/level/WaveManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyText.h"
#include "game/scene/FloorSO.h"

namespace game {

void FloorPlace::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

std::int32_t FloorPlace::FloorNumber() const { return _FloorSO ? _FloorSO->FloorID : 0; }

std::string FloorPlace::LockText(std::int32_t floor) {
    // Waves are shown counting from 1: floor 3 gives (3 - 1) * 5 + 1, wave 11.
    return LobbyText::Format("Reach wave {0}", (floor - 1) * WaveManager::kWavesPerFloor + 1);
}

void FloorPlace::Init() {
    std::int32_t floor = FloorNumber();
    // A card without a definition has number 0 and so stays locked.
    _isAvailable = floor >= 1 && floor <= FloorProgress::Reached();
    _button = GetComponent<engine::Button>();
    if (_button) _button->interactable = _isAvailable;
    if (_Lock) _Lock->SetActive(!_isAvailable);
    if (_TextLock) _TextLock->text = LockText(floor);
    ShowChosen(FloorProgress::Chosen());
    // The Active check keeps a repeated Init from subscribing twice.
    if (_lobbyManager && !_floorChosen.Active())
        _floorChosen = _lobbyManager->OnChangeFloorEvent.Subscribe([this](std::int32_t chosen) { ShowChosen(chosen); });
}

void FloorPlace::ShowChosen(std::int32_t chosen) {
    if (_Chosen) _Chosen->SetActive(_isAvailable && chosen == FloorNumber());
}

void FloorPlace::PressButtonFloor() {
    if (!_isAvailable) return;
    std::int32_t chosen = FloorProgress::Choose(FloorNumber());
    if (!_lobbyManager) return;
    // Sends what Choose returned, and before the screen change, so listeners know the floor by
    // then.
    _lobbyManager->OnChangeFloorEvent.Invoke(chosen);
    _lobbyManager->OnChangeScreenEvent.Invoke("Play");
}

}  // namespace game
