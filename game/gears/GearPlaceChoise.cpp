/*
 * Keeps an offer's price label in step with the gear on the place and the player's soft money.
 * AddGear writes the number, then OnUpdateSoftMoney picks the colour and hides the price once no
 * SlaveGear is placed. The balance subscription lives only while the component is enabled, so each
 * enable also reads the current balance to catch up on changes it did not hear.
 */
#include "game/gears/GearPlaceChoise.h"

#include <string>

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/economy/DonutManager.h"
#include "game/gears/SlaveGear.h"

namespace game {

void GearPlaceChoise::Inject(engine::DiContainer& container) {
    GearPlace::Inject(container);
    _donutManager = container.TryResolve<DonutManager>();
}

void GearPlaceChoise::Init() { ShowCost(false); }

void GearPlaceChoise::AddGear(Gear* gear) {
    GearPlace::AddGear(gear);
    auto* offered = dynamic_cast<SlaveGear*>(gear);
    if (_TextCost && offered) _TextCost->text = std::to_string(offered->GetCost());
    ShowCost(true);
    if (_donutManager) OnUpdateSoftMoney(_donutManager->SoftMoney());
}

void GearPlaceChoise::OnUpdateSoftMoney(int money) {
    auto* offered = dynamic_cast<SlaveGear*>(PlacedGear());
    // Having exactly the cost is enough: at a cost of 30, a balance of 29 shows red and 30 shows
    // green.
    if (_TextCost && offered)
        _TextCost->color = money < offered->GetCost() ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
    ShowCost(offered != nullptr);
}

void GearPlaceChoise::OnEnable() {
    if (!_donutManager) return;
    _softMoney = _donutManager->OnUpdateSoftMoneyEvent.Subscribe([this](int money) { OnUpdateSoftMoney(money); });
    // The bar comes back after a wave: a place whose offer went with the wave must not show its old price.
    OnUpdateSoftMoney(_donutManager->SoftMoney());
}

void GearPlaceChoise::OnDisable() { _softMoney.Reset(); }

void GearPlaceChoise::ShowCost(bool shown) {
    if (_PriceRoot)
        _PriceRoot->SetActive(shown);
    else if (_TextCost)
        _TextCost->gameObject().SetActive(shown);
}

}  // namespace game
