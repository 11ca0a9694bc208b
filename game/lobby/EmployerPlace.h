#pragma once
// An employee's card on the "Employers" screen: its picture and figures at its level, the hire button
// (coffee points, once) and the upgrade button (paper clips, up to level 10), and the pick for a squad
// slot. It owns the employee's two stored facts, its level and whether it is hired.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class LobbyManager;
class MoneyManager;
class SoundDirector;
struct PlayerUnitSO;

class EmployerPlace : public engine::Component {
public:
    static constexpr std::int32_t _MaxLevel = 10;
    static constexpr const char* kLevelKeyPrefix = "lobby_employer_place_level_";
    static constexpr const char* kBoughtKeyPrefix = "lobby_employer_place_bought_";

    const PlayerUnitSO* _UnitSO = nullptr;
    engine::Image* _ImageIcon = nullptr;
    engine::Image* _ImageAttackType = nullptr;
    engine::Label* _TextUnitName = nullptr;
    engine::Label* _TextUnitLevel = nullptr;
    engine::Label* _TextPower = nullptr;
    engine::Label* _TextAttack = nullptr;
    engine::Label* _TextArmor = nullptr;
    engine::Label* _TextProgress = nullptr;
    engine::Label* _TextUpgradeCost = nullptr;
    engine::Label* _TextBuyCost = nullptr;
    engine::Button* _ButtonUpgrade = nullptr;
    engine::Button* _ButtonBuy = nullptr;
    engine::GameObject* _Checked = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Init();
    void PressButtonSelect();
    void PressButtonBuy();
    void PressButtonUpgrade();
    std::int32_t CalculateUpgradeCost() const;
    bool IsBought() const { return _isBought; }
    const PlayerUnitSO* UnitSO() const { return _UnitSO; }
    std::int32_t Level() const { return _level; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Load();
    void Save() const;
    void UpdateUI();
    void SetCheckedStatus();
    void OnUpdateMoney() { UpdateUI(); }
    std::int32_t CalculateBasePower() const;
    float CalculateBaseAttackSpeed() const;
    int CountBoughtCards() const;

    std::int32_t _level = 1;
    bool _isBought = false;
    bool _inited = false;
    engine::Button* _mainButton = nullptr;
    MoneyManager* _money = nullptr;
    LobbyManager* _lobbyManager = nullptr;
    SoundDirector* _sounds = nullptr;
    engine::Event<>::Subscription _moneySubscription;
};

}  // namespace game
