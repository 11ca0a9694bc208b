/*
 * Keeps the shown floor number in step with the saved choice and the lobby's floor event. An arrow
 * press goes through Step, which limits the number, stores it, redraws and then raises the event.
 * Each raise, its own included, comes back through SetFloor, which only shows the number. Init
 * reads the reached and chosen floors before the first draw.
 */
#include "game/lobby/FloorSelector.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/economy/FloorProgress.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyText.h"

namespace game {

void FloorSelector::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
}

void FloorSelector::Awake() {
    Init();
    UpdateUI();
}

void FloorSelector::Init() {
    Load();
    SelectedFloor = FloorProgress::Chosen();
    // The arrows only show when there is another floor to step to.
    if (_Vis) _Vis->SetActive(_maxFloor > 1);
    // Init is public and may run again; a subscription that is still active is kept.
    if (_lobbyManager && !_floorChosen.Active())
        _floorChosen = _lobbyManager->OnChangeFloorEvent.Subscribe([this](std::int32_t floor) { SetFloor(floor); });
}

void FloorSelector::Load() { _maxFloor = FloorProgress::Reached(); }

void FloorSelector::Step(std::int32_t floor) {
    // Below 1 becomes 1; otherwise above the highest floor becomes the highest floor.
    SelectedFloor = floor < 1 ? 1 : (floor > _maxFloor ? _maxFloor : floor);
    // Stored before the event is raised, so a listener that reads the saved choice finds the new
    // floor.
    FloorProgress::Choose(SelectedFloor);
    UpdateUI();
    if (_lobbyManager) _lobbyManager->OnChangeFloorEvent.Invoke(SelectedFloor);
}

void FloorSelector::PressButtonFloorDown() { Step(SelectedFloor - 1); }

void FloorSelector::PressButtonFloorUp() { Step(SelectedFloor + 1); }

void FloorSelector::SetFloor(std::int32_t id) {
    SelectedFloor = id;
    UpdateUI();
}

void FloorSelector::UpdateUI() {
    if (_TextFloor) _TextFloor->text = LobbyText::Format("FLOOR {0}", SelectedFloor);
    if (!_TextFloorName) return;
    // With three names, floor 3 shows entry 2 and floor 4 shows an empty line.
    bool named = SelectedFloor >= 1 && SelectedFloor <= static_cast<std::int32_t>(_FloorNames.size());
    _TextFloorName->text = named ? _FloorNames[static_cast<std::size_t>(SelectedFloor - 1)] : "";
}

void FloorSelector::PressButtonOpenFloorScreen() {
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke("Floors");
}

}  // namespace game
