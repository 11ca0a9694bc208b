#pragma once
#include "engine/core/Event.h"
#include "game/gears/GearPlace.h"

namespace engine {
class Label;
}

namespace game {

class DonutManager;

// One slot of the offer bar: shows the price of its gear, red while the donuts do not cover it.
class GearPlaceChoise : public GearPlace {
public:
    engine::Label* _TextCost = nullptr;
    // What shows and hides with the price (the label with its donut icon); the label's own object if unset.
    engine::GameObject* _PriceRoot = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Init();
    void AddGear(Gear* gear) override;
    void OnUpdateSoftMoney(int money);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCost(bool shown);

    DonutManager* _donutManager = nullptr;
    engine::Event<int>::Subscription _softMoney;
};

}  // namespace game
