/*
 * Prices, merges and labels a gear that stores no energy, and has the spawn gears fetch their
 * bonus again after it is dropped. Dragging, placing and turning stay with the base class, which
 * calls back here for the price and merge decisions.
 */
#include "game/gears/SlaveGearTrans.h"

#include <string>

#include "engine/core/DiContainer.h"
#include "engine/render/WorldText.h"
#include "game/economy/DonutManager.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/scene/GearTransmitterSO.h"

namespace game {

void SlaveGearTrans::Inject(engine::DiContainer& container) {
    SlaveGear::Inject(container);
    _gearsFieldManager = container.TryResolve<GearsFieldManager>();
}

int SlaveGearTrans::Cost() const { return _gearSO ? _gearSO->Cost : 0; }

void SlaveGearTrans::Init() {
    // Set before the base Init, whose place scan may already ask for the price.
    _gearSO = dynamic_cast<const GearTransmitterSO*>(ItemSO);
    _buyedCost = Cost();
    SlaveGear::Init();
    UpdateUI();
}

void SlaveGearTrans::UpdateUI() {
    UpdateColorGrade();
    if (_TextLevel) _TextLevel->text = std::to_string(_level);
}

int SlaveGearTrans::GetCost() const { return _gearsChoise ? _gearsChoise->PriceOf(Cost()) : Cost(); }

bool SlaveGearTrans::CheckCanBuy() { return _moneyManager && _moneyManager->SpendSoftMoney(GetCost()); }

bool SlaveGearTrans::CheckCanMerge(const SlaveGear& other) const {
    if (_level > kMaxMergeLevel) return false;
    return &other != this && dynamic_cast<const SlaveGearTrans*>(&other) && other.Level() == _level;
}

bool SlaveGearTrans::MergeGear(SlaveGear& dropped) {
    if (!dynamic_cast<SlaveGearTrans*>(&dropped) || dropped.Level() != _level) return false;
    // The levels are equal, so doubling is the same as adding: 1, 2, 4, 8, and at 8 CheckCanMerge
    // refuses.
    _level *= 2;
    UpdateUI();
    if (_gearsFieldManager) _gearsFieldManager->GetCoeficientTransGears();
    _buyedCost += dropped.GetBuyedCost();
    return true;
}

void SlaveGearTrans::OnPointerUp() {
    // Placed, bought, moved, merged or sold: every spawn gear refetches the bonus.
    GearsFieldManager* field = _gearsFieldManager;
    // This call may hand the gear to Destroy, so the field pointer is copied out first and no
    // member is read afterwards.
    SlaveGear::OnPointerUp();
    if (field) field->UpdateEnergyEvent.Invoke();
}

}  // namespace game
