/*
 * Sets up the lobby's components, passes the number of hired employees on to the squad places,
 * shows the balances and loads the battle scene. Awake collects the components first, then runs
 * their Init calls and counts the bought cards, and that count opens the places. Later changes
 * arrive through OnUpdateUnitPlacesEvent and the money event.
 */
#include "game/lobby/LobbyManager.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/audio/SettingsManager.h"
#include "game/economy/MoneyManager.h"
#include "game/lobby/EmployerPlace.h"
#include "game/lobby/FloorPlace.h"
#include "game/lobby/LobbyButton.h"
#include "game/lobby/LobbyScreen.h"
#include "game/lobby/UnitPlace.h"
#include "game/lobby/UnitReplaceButton.h"

namespace game {

void LobbyManager::Awake() {
    FindLobbyComponents();
    for (LobbyButton* button : _lobbyButtons) button->Init();
    int availableUnits = 0;
    for (EmployerPlace* place : _employerPlaces) {
        place->Init();
        // Read after the card's own Init, so the count rests on a card that is set up.
        if (place->IsBought()) ++availableUnits;
    }
    for (FloorPlace* place : _floorPlaces) place->Init();
    for (LobbyScreen* screen : _lobbyScreens) screen->Init();
    OnUpdateUnitPlacesEvent.Add([this](int count, const UnitSO* unit) { OnUpdateUnitPlaces(count, unit); });
    OnUpdateUnitPlaces(availableUnits, nullptr);
    if (_CanvasLoading) _CanvasLoading->gameObject().SetActive(false);
    _moneyManager = MoneyManager::Instance();
    if (_moneyManager) {
        _moneySubscription = _moneyManager->UpdateMoneyEvent.Subscribe([this] { UpdateUI(); });
        UpdateUI();
    }
}

void LobbyManager::FindLobbyComponents() {
    _lobbyButtons = scene().FindObjectsOfType<LobbyButton>(true);
    _employerPlaces = scene().FindObjectsOfType<EmployerPlace>(true);
    _floorPlaces = scene().FindObjectsOfType<FloorPlace>(true);
    _lobbyScreens = scene().FindObjectsOfType<LobbyScreen>(true);
    _unitPlaces = scene().FindObjectsOfType<UnitPlace>(true);
    _unitReplaceButtons = scene().FindObjectsOfType<UnitReplaceButton>(true);
}

void LobbyManager::OnUpdateUnitPlaces(int availableUnits, const UnitSO* newUnit) {
    for (UnitPlace* place : _unitPlaces) {
        // With a count of 2, places 1 and 2 get true and place 3 gets false. A new unit goes to
        // place 2 alone, the one whose number equals the count.
        place->Init(availableUnits >= place->PlaceID());
        if (newUnit && availableUnits == place->PlaceID()) place->SetFirstTimeUnit(newUnit);
    }
    for (UnitReplaceButton* button : _unitReplaceButtons) button->Init(availableUnits >= button->PlaceID());
}

void LobbyManager::UpdateUI() {
    if (!_moneyManager) return;
    if (_TextCoffeePoints) _TextCoffeePoints->text = std::to_string(_moneyManager->CoffeePoints());
    if (_TextGoldenBriefcase) _TextGoldenBriefcase->text = std::to_string(_moneyManager->GoldenBriefcase());
    if (_TextPapperClips) _TextPapperClips->text = std::to_string(_moneyManager->PapperClips());
}

void LobbyManager::StopFollowingMoney() { _moneySubscription.Reset(); }

void LobbyManager::PressButtonStartLevel() {
    // A second tap while the battle loads would start a second load.
    if (_loading) return;
    if (_moneyManager) StopFollowingMoney();
    StartRoutine(LoadSceneAsync(_SceneGame));
}

void LobbyManager::PressButtonSettings() {
    if (SettingsManager* settings = SettingsManager::Instance()) settings->PressButtonOpenSettings();
}

void LobbyManager::PressButtonChangeEmployer() { OnChangeScreenEvent.Invoke("Employers"); }

// The name is taken by value because the coroutine outlives the call: its frame keeps the copy
// across the waits.
engine::Routine LobbyManager::LoadSceneAsync(std::string sceneName) {
    std::shared_ptr<engine::AsyncOperation> load = engine().LoadSceneAsync(sceneName);
    if (!load || load->failed) co_return;
    // Set only past the check above, so a load that fails to start leaves the start button usable.
    _loading = true;
    load->allowSceneActivation = false;
    if (_CanvasLoading) _CanvasLoading->gameObject().SetActive(true);
    while (!load->isDone) {
        // A held-back load stops at 0.9, so progress is scaled to fill the slider there: 0.45
        // shows as 0.5.
        float value = std::clamp(load->progress / kReadyProgress, 0.0f, 1.0f);
        if (_LoadSlider) _LoadSlider->SetValue(value);
        if (load->progress >= kReadyProgress) {
            co_await engine::Wait(kActivateDelay);
            // The load can finish only after this, so the loop goes on until isDone.
            load->allowSceneActivation = true;
            co_await engine::NextFrame();
        } else {
            co_await engine::NextFrame();
        }
    }
}

void LobbyManager::OnDestroy() {
    OnChangeScreenEvent.Clear();
    OnChangeUnitEvent.Clear();
    OnShowButtonNotifyEvent.Clear();
    OnUpdateUnitPlacesEvent.Clear();
    OnChangeFloorEvent.Clear();
    // The money callback captures this, so it must not stay subscribed once the manager is gone.
    StopFollowingMoney();
}

}  // namespace game
