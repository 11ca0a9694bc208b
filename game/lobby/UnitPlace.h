#pragma once
// A squad slot on the "Play" screen: shows one figure, that of the slot's employee, and stores which
// one, so the battle's spawn-gear offers use it. Its replace control sends the player to the
// "Employers" screen; the next card picked there becomes the slot's employee.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class LobbyManager;
class SoundDirector;
class UnitLobby;
struct UnitSO;

class UnitPlace : public engine::Component {
public:
    static constexpr const char* _ScreenEmployers = "Employers";
    static constexpr const char* _ScreenPlay = "Play";
    static constexpr const char* kSelectedKey = "selected_unit_";
    static constexpr const char* kNameKey = "unit_name_place_";

    std::int32_t _PlaceID = 1;

    std::int32_t PlaceID() const { return _PlaceID; }
    const UnitSO* ActiveUnit() const { return _activeUnit; }
    std::int32_t SelectedUnit() const { return _selectedUnit; }
    bool IsWaitingForPick() const { return _changeUnitSubscription.Active(); }

    void Inject(engine::DiContainer& container) override;
    void Init(bool enabled);
    void SetFirstTimeUnit(const UnitSO* unitSO);
    void PressButtonChangeUnit();
    void OnChangeScreen(const std::string& screenName);

    static std::int32_t ClampIndex(std::int32_t index, std::int32_t count);

protected:
    void OnDestroy() override;

private:
    void EnsureUnitsSetup();
    void SetUnit(std::int32_t index);
    void OnChangeUnit(const UnitSO* unitSO);
    std::int32_t IndexOf(const UnitSO* unitSO) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(_units.size()); }
    void SubscribeScreen();
    void UnsubscribeScreen();
    void Load();
    void Save() const;
    std::string SelectedKey() const { return kSelectedKey + std::to_string(_PlaceID); }
    std::string NameKey() const { return kNameKey + std::to_string(_PlaceID); }

    std::vector<UnitLobby*> _units;
    std::int32_t _selectedUnit = 0;
    bool _isInited = false;
    bool _isSubscribedToScreen = false;
    const UnitSO* _activeUnit = nullptr;
    LobbyManager* _lobbyManager = nullptr;
    SoundDirector* _sounds = nullptr;
    engine::Event<const std::string&>::Subscription _screenSubscription;
    engine::Event<const UnitSO*>::Subscription _changeUnitSubscription;
};

}  // namespace game
