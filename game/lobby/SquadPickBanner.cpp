#include "game/lobby/SquadPickBanner.h"

#include <string>

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/UnitPlace.h"

namespace game {

void SquadPickBanner::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

std::string SquadPickBanner::LineFor(int placeId) {
    return "Tap an employee for squad place " + std::to_string(placeId);
}

UnitPlace* SquadPickBanner::Waiting() const {
    if (!_lobbyManager) return nullptr;
    for (UnitPlace* slot : _lobbyManager->UnitPlaces())
        if (slot->IsWaitingForPick()) return slot;
    return nullptr;
}

void SquadPickBanner::Update() {
    UnitPlace* waiting = Waiting();
    if (_Vis && _Vis->activeSelf() != (waiting != nullptr)) _Vis->SetActive(waiting != nullptr);
    // Written when the place changes only: the label breaks the line to fit, and would do so every frame.
    if (waiting && _TextLine && waiting->PlaceID() != _shownFor) {
        _TextLine->text = LineFor(waiting->PlaceID());
        _shownFor = waiting->PlaceID();
    }
    if (!waiting) _shownFor = 0;
}

// Back to the squad: any other screen announced ends the slot's wait.
void SquadPickBanner::PressButtonCancel() {
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke(UnitPlace::_ScreenPlay);
}

}  // namespace game
