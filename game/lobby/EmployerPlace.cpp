/*
 * Runs one employee's lobby card. Level and hired state are loaded from encrypted prefs in Init,
 * changed by upgrading and buying, and saved straight after each change. UpdateUI redraws the card
 * from that state and the balance, and runs again whenever the money event is raised. Buying and
 * picking are announced through the lobby manager's events, while the tick is worked out from its
 * squad slots.
 */
#include "game/lobby/EmployerPlace.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/AnalyticsEvents.h"
#include "game/audio/SoundDirector.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyText.h"
#include "game/lobby/UnitPlace.h"
#include "game/scene/PlayerUnitSO.h"

namespace game {

namespace {
constexpr engine::Color kCoveredPrice{0.17f, 0.18f, 0.26f, 1};
constexpr engine::Color kShortPrice{0.78f, 0.1f, 0.1f, 1};
}  // namespace

void EmployerPlace::Inject(engine::DiContainer& container) {
    Component::Inject(container);
    _lobbyManager = container.TryResolve<LobbyManager>();
    _sounds = container.TryResolve<SoundDirector>();
}

void EmployerPlace::Init() {
    _money = MoneyManager::Instance();
    _mainButton = GetComponent<engine::Button>();
    Load();
    UpdateUI();
    if (_money) _moneySubscription = _money->UpdateMoneyEvent.Subscribe([this] { OnUpdateMoney(); });
    // Set last, so an OnEnable that comes before this leaves the tick alone.
    _inited = true;
}

void EmployerPlace::Load() {
    if (!_UnitSO) return;
    // The item's name is part of the key, so renaming an employee loses its stored level and hire.
    _level = EncryptedPrefs::GetEncryptedInt(kLevelKeyPrefix + _UnitSO->ItemName, 1);
    int bought = EncryptedPrefs::GetEncryptedInt(kBoughtKeyPrefix + _UnitSO->ItemName, 0);
    // An employee that costs 0 is hired from the start, without a stored record.
    _isBought = bought == 1 || _UnitSO->BuyCost == 0;
    // A stored 14 becomes 10 and a stored 0 becomes 1, so later cost and power sums work within 1
    // to 10.
    _level = std::clamp(_level, 1, _MaxLevel);
}

void EmployerPlace::Save() const {
    if (!_UnitSO) return;
    EncryptedPrefs::SetEncryptedInt(kLevelKeyPrefix + _UnitSO->ItemName, _level);
    EncryptedPrefs::SetEncryptedInt(kBoughtKeyPrefix + _UnitSO->ItemName, _isBought ? 1 : 0);
}

// Computed from the present level, so an upgrade must pay before it raises _level.
std::int32_t EmployerPlace::CalculateUpgradeCost() const {
    return _UnitSO ? BalanceManager::CalculateUnitsUpgradeCost(_level, _UnitSO->UpgradeBaseCost) : 0;
}

std::int32_t EmployerPlace::CalculateBasePower() const {
    return _UnitSO ? BalanceManager::CalculateUnitBasePower(_level, _UnitSO->Power) : 0;
}

float EmployerPlace::CalculateBaseAttackSpeed() const {
    return _UnitSO ? BalanceManager::CalculateUnitBaseAttackSpeed(_level, _UnitSO->AttackSpeed) : 0;
}

void EmployerPlace::UpdateUI() {
    if (!_UnitSO) return;
    if (_ImageAttackType) _ImageAttackType->sprite = _UnitSO->UnitAttackType;
    if (_ImageIcon) _ImageIcon->sprite = _UnitSO->ItemIcon;
    if (_TextUnitName) _TextUnitName->text = _UnitSO->ItemName;
    if (_TextUnitLevel)
        _TextUnitLevel->text = LobbyText::Format(_level < _MaxLevel ? "Level: {0}" : "Level: {0} (max)", _level);
    if (_TextPower) _TextPower->text = LobbyText::Format("Power: {0:F0}", CalculateBasePower());
    if (_TextAttack) _TextAttack->text = LobbyText::Format("Attack speed: {0:F2}", CalculateBaseAttackSpeed());
    if (_TextArmor) _TextArmor->text = LobbyText::Format("Armor: {0:F2}", _UnitSO->DamageResist);
    if (_TextBuyCost) _TextBuyCost->text = std::to_string(_UnitSO->BuyCost);
    if (_TextUpgradeCost) _TextUpgradeCost->text = std::to_string(CalculateUpgradeCost());
    if (_TextProgress) _TextProgress->text = LobbyText::Format("{0}/{1}", _level, _MaxLevel);
    bool canBuy = _money && _money->CheckMoneyEnought(MoneyType::Diamonds, _UnitSO->BuyCost);
    bool canUpgradeMoney = _money && _money->CheckMoneyEnought(MoneyType::GoldCoins, CalculateUpgradeCost());
    // What the balance does not cover shows in the price itself.
    if (_TextBuyCost) _TextBuyCost->color = canBuy ? kCoveredPrice : kShortPrice;
    if (_TextUpgradeCost) _TextUpgradeCost->color = canUpgradeMoney ? kCoveredPrice : kShortPrice;
    if (_ButtonBuy) {
        _ButtonBuy->gameObject().SetActive(!_isBought);
        _ButtonBuy->interactable = canBuy;
    }
    if (_ButtonUpgrade) {
        _ButtonUpgrade->gameObject().SetActive(_isBought);
        _ButtonUpgrade->interactable = canUpgradeMoney && _level < _MaxLevel;
    }
    // A hired card stays pressable whatever the balance.
    if (_mainButton) _mainButton->interactable = canBuy || _isBought;
}

int EmployerPlace::CountBoughtCards() const {
    int count = 0;
    // PressButtonBuy marks its own card before counting, so the new hire is included.
    for (EmployerPlace* place : scene().FindObjectsOfType<EmployerPlace>(true))
        if (place->IsBought()) ++count;
    return count;
}

void EmployerPlace::PressButtonBuy() {
    // SpendMoney comes last in the test, so nothing is paid when the card has no definition.
    if (!_money || !_UnitSO || !_money->SpendMoney(MoneyType::Diamonds, _UnitSO->BuyCost)) return;
    _isBought = true;
    Save();
    // A redraw from the money event during the payment would still show the old state; this one
    // follows the change.
    UpdateUI();
    int count = CountBoughtCards();
    if (_lobbyManager) _lobbyManager->OnUpdateUnitPlacesEvent.Invoke(count, _UnitSO);
    if (_sounds) _sounds->PlaySound("Sound_BuyUnit");
    AnalyticsEvents::BuyEmployer(_UnitSO->ItemName);
}

void EmployerPlace::PressButtonUpgrade() {
    // Checked before paying, so pressing at level 10 costs nothing.
    if (!_money || !_UnitSO || _level > _MaxLevel - 1) return;
    if (!_money->SpendMoney(MoneyType::GoldCoins, CalculateUpgradeCost())) return;
    _level = std::min(_level + 1, _MaxLevel);
    Save();
    UpdateUI();
    if (_sounds) _sounds->PlaySound("Sound_UpgradeUnit");
    AnalyticsEvents::UpgradeEmployer(_UnitSO->ItemName, _level);
}

void EmployerPlace::PressButtonSelect() {
    if (_UnitSO && _lobbyManager) _lobbyManager->OnChangeUnitEvent.Invoke(_UnitSO);
    // Runs after the event, so a slot filled by a listener is already seen.
    SetCheckedStatus();
}

void EmployerPlace::SetCheckedStatus() {
    if (!_Checked) return;
    // Cleared first, then set again only if a visible slot holds this same definition; without a
    // lobby manager it stays off.
    _Checked->SetActive(false);
    if (!_lobbyManager || !_UnitSO) return;
    for (UnitPlace* slot : _lobbyManager->UnitPlaces())
        if (slot->gameObject().activeInHierarchy() && slot->ActiveUnit() == _UnitSO) _Checked->SetActive(true);
}

void EmployerPlace::OnEnable() {
    // Slots may have changed while the card was hidden.
    if (_inited) SetCheckedStatus();
}

// The subscription's callback captures this card, so it must not outlast it.
void EmployerPlace::OnDestroy() { _moneySubscription.Reset(); }

}  // namespace game
