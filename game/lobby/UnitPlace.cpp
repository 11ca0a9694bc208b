/*
 * Runs one squad slot: it holds a chosen index, shows the child figure at that index and keeps the
 * choice in encrypted prefs. Pressing the change button starts listening for a picked unit and
 * announces the employers screen. A pick is saved, the play screen is announced and the new figure
 * is shown; announcing any screen but the employers one ends the listening. Inject has to come
 * before Init, which needs the manager to follow screen changes.
 */
#include "game/lobby/UnitPlace.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundDirector.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/UnitLobby.h"
#include "game/scene/UnitSO.h"

namespace game {

void UnitPlace::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
    _sounds = container.TryResolve<SoundDirector>();
}

std::int32_t UnitPlace::ClampIndex(std::int32_t index, std::int32_t count) {
    // Index 5 among 3 figures becomes 2. An empty slot also gives 0, which is no valid position,
    // so callers test for emptiness before indexing.
    if (count <= 0 || index < 0) return 0;
    return index < count ? index : count - 1;
}

void UnitPlace::Init(bool enabled) {
    gameObject().SetActive(enabled);
    // Loading and subscribing happen once, at the first enabling; later calls only toggle the
    // object and look for figures again if none were found.
    if (_isInited) {
        if (enabled && _units.empty()) EnsureUnitsSetup();
        return;
    }
    if (!enabled) return;
    Load();
    EnsureUnitsSetup();
    SubscribeScreen();
    _isInited = true;
}

void UnitPlace::EnsureUnitsSetup() {
    _units = gameObject().GetComponentsInChildren<UnitLobby>(true);
    for (UnitLobby* unit : _units) unit->Init();
    // The stored index may exceed the figures now present, so it is clamped once their count is
    // known.
    _selectedUnit = ClampIndex(_selectedUnit, Count());
    SetUnit(_selectedUnit);
}

void UnitPlace::SetUnit(std::int32_t index) {
    if (_units.empty()) return;
    std::int32_t shown = ClampIndex(index, Count());
    for (std::int32_t i = 0; i < Count(); ++i) _units[static_cast<std::size_t>(i)]->gameObject().SetActive(i == shown);
    _activeUnit = _units[static_cast<std::size_t>(shown)]->UnitSO;
}

void UnitPlace::Load() { _selectedUnit = EncryptedPrefs::GetEncryptedInt(SelectedKey(), 0); }

void UnitPlace::Save() const {
    // With no figures nothing is written, so an earlier stored choice survives.
    if (_units.empty()) return;
    EncryptedPrefs::SetEncryptedInt(SelectedKey(), _selectedUnit);
    const UnitSO* unit = _units[static_cast<std::size_t>(ClampIndex(_selectedUnit, Count()))]->UnitSO;
    if (unit) EncryptedPrefs::SetEncryptedString(NameKey(), unit->ItemName);
}

std::int32_t UnitPlace::IndexOf(const UnitSO* unitSO) const {
    if (!unitSO) return 0;
    for (std::int32_t i = 0; i < Count(); ++i)
        if (_units[static_cast<std::size_t>(i)]->UnitSO == unitSO) return i;
    // A unit with no figure here falls back to the first one, as null does.
    return 0;
}

void UnitPlace::SetFirstTimeUnit(const UnitSO* unitSO) {
    if (_units.empty() || !unitSO) return;
    _selectedUnit = ClampIndex(IndexOf(unitSO), Count());
    SetUnit(_selectedUnit);
    Save();
}

void UnitPlace::PressButtonChangeUnit() {
    if (!_lobbyManager) return;
    // Dropped and added again, so the slot listens exactly once however often it is pressed.
    _changeUnitSubscription =
        _lobbyManager->OnChangeUnitEvent.Subscribe([this](const UnitSO* unit) { OnChangeUnit(unit); });
    _lobbyManager->OnChangeScreenEvent.Invoke(_ScreenEmployers);
}

void UnitPlace::OnChangeScreen(const std::string& screenName) {
    // The employers announcement follows right after the pick subscription is made, so it must not
    // drop it.
    if (screenName != _ScreenEmployers) _changeUnitSubscription.Reset();
}

void UnitPlace::OnChangeUnit(const UnitSO* unitSO) {
    if (_units.empty()) return;
    _selectedUnit = ClampIndex(IndexOf(unitSO), Count());
    // Saved before the announcement, so a listener reading the prefs finds the new choice.
    Save();
    if (_lobbyManager) _lobbyManager->OnChangeScreenEvent.Invoke(_ScreenPlay);
    SetUnit(_selectedUnit);
    if (_sounds) _sounds->PlaySound("Sound_ReplaceUnit");
}

void UnitPlace::SubscribeScreen() {
    // Without a manager the flag stays false, so a later call can still subscribe.
    if (_isSubscribedToScreen || !_lobbyManager) return;
    _screenSubscription =
        _lobbyManager->OnChangeScreenEvent.Subscribe([this](const std::string& name) { OnChangeScreen(name); });
    _isSubscribedToScreen = true;
}

void UnitPlace::UnsubscribeScreen() {
    _screenSubscription.Reset();
    _isSubscribedToScreen = false;
}

void UnitPlace::OnDestroy() {
    UnsubscribeScreen();
    _changeUnitSubscription.Reset();
}

}  // namespace game
