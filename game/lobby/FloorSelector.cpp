/*
 * Steps the floor number with two arrows, keeps it between 1 and the stored maximum, and redraws
 * the label after each change. Awake loads that maximum before the first draw.
 */
#include "game/lobby/FloorSelector.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/economy/EncryptedPrefs.h"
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
    if (_Vis) _Vis->SetActive(SelectedFloor > 1);
}

// With nothing stored the maximum is 1, and both arrows then stay on floor 1.
void FloorSelector::Load() { _maxFloor = EncryptedPrefs::GetEncryptedInt(kMaxFloorKey, 1); }

// Below 1 becomes 1; otherwise above the highest floor becomes the highest floor.
std::int32_t FloorSelector::Limited(std::int32_t floor) const {
    if (floor < 1) return 1;
    return floor > _maxFloor ? _maxFloor : floor;
}

void FloorSelector::PressButtonFloorDown() {
    SelectedFloor = Limited(SelectedFloor - 1);
    UpdateUI();
}

void FloorSelector::PressButtonFloorUp() {
    // With a maximum of 4, pressing up on floor 4 asks for 5 and gets 4 back.
    SelectedFloor = Limited(SelectedFloor + 1);
    UpdateUI();
}

void FloorSelector::SetFloor(std::int32_t id) {
    SelectedFloor = id;
    UpdateUI();
}

void FloorSelector::UpdateUI() {
    if (_TextFloor) _TextFloor->text = LobbyText::Format("FLOOR {0}", SelectedFloor);
}

void FloorSelector::PressButtonOpenFloorScreen() {
    // The name has to match the one LobbyScene gives the floors screen.
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke("Floors");
}

}  // namespace game
