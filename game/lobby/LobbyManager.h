#pragma once
// The lobby between battles: owns the four events every lobby component talks through, sets the lobby up
// in a fixed order when it opens, shows the three balances, and starts a battle behind the loading cover.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Label;
class Slider;
}  // namespace engine

namespace game {

class EmployerPlace;
class FloorPlace;
class LobbyButton;
class LobbyScreen;
class MoneyManager;
class UnitPlace;
class UnitReplaceButton;
struct UnitSO;

class LobbyManager : public engine::Component {
public:
    static constexpr const char* _SceneGame = "SampleScene";
    static constexpr float kActivateDelay = 0.5f;  // the cover stays this long once the battle is ready
    static constexpr float kReadyProgress = 0.9f;  // a held-back load stops here

    engine::Slider* _LoadSlider = nullptr;
    engine::Canvas* _CanvasLoading = nullptr;
    engine::Label* _TextPapperClips = nullptr;
    engine::Label* _TextCoffeePoints = nullptr;
    engine::Label* _TextGoldenBriefcase = nullptr;

    engine::Event<const std::string&> OnChangeScreenEvent;
    engine::Event<const UnitSO*> OnChangeUnitEvent;
    engine::Event<const std::string&> OnShowButtonNotifyEvent;
    engine::Event<int, const UnitSO*> OnUpdateUnitPlacesEvent;
    // The floor the next battle begins on, just chosen and stored.
    engine::Event<std::int32_t> OnChangeFloorEvent;

    void PressButtonStartLevel();
    void PressButtonSettings();
    void PressButtonChangeEmployer();

    // What the set-up found, in scene order; the squad slots are read by the employee cards.
    const std::vector<UnitPlace*>& UnitPlaces() const { return _unitPlaces; }
    const std::vector<EmployerPlace*>& EmployerPlaces() const { return _employerPlaces; }
    bool IsLoading() const { return _loading; }

    int ExecutionOrder() const override { return -1; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindLobbyComponents();
    void OnUpdateUnitPlaces(int availableUnits, const UnitSO* newUnit);
    void UpdateUI();
    void StopFollowingMoney();
    engine::Routine LoadSceneAsync(std::string sceneName);

    MoneyManager* _moneyManager = nullptr;
    engine::Event<>::Subscription _moneySubscription;
    bool _loading = false;
    std::vector<LobbyButton*> _lobbyButtons;
    std::vector<EmployerPlace*> _employerPlaces;
    std::vector<FloorPlace*> _floorPlaces;
    std::vector<LobbyScreen*> _lobbyScreens;
    std::vector<UnitPlace*> _unitPlaces;
    std::vector<UnitReplaceButton*> _unitReplaceButtons;
};

}  // namespace game
