#pragma once
// A short line above the offer bar: what an offer does when it is tapped without being dragged (what it
// releases, or what it boosts) with its price, and why a drop failed when the donuts do not cover it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Label;
}

namespace game {

class GearsChoise;
class GearPlaceChoise;
class SlaveGear;

class OfferInfo : public engine::Component {
public:
    static constexpr float kShowSeconds = 3;  // real seconds, whatever the battle's speed
    static constexpr const char* kNotEnoughDonuts = "Not enough donuts";

    engine::GameObject* _Vis = nullptr;
    engine::Label* _TextLine = nullptr;
    engine::Label* _TextPrice = nullptr;  // beside a donut icon
    engine::GameObject* _Price = nullptr;

    void Inject(engine::DiContainer& container) override;
    bool IsShown() const;
    void ShowAbout(const SlaveGear& offer);
    void ShowCannotAfford(const SlaveGear& offer);
    // What became of a drop, next to where it was let go.
    void ShowDropSaid(const SlaveGear& gear, const std::string& line);
    void Hide();
    static std::string AboutLine(const SlaveGear& offer);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const std::string& line, int price, engine::Color lineColor);
    void ShakePrice(const SlaveGear& offer);
    GearPlaceChoise* OfferPlaceOf(const SlaveGear& offer) const;

    GearsChoise* _offers = nullptr;
    float _secondsLeft = 0;
    engine::Event<SlaveGear&>::Subscription _tapped;
    engine::Event<SlaveGear&>::Subscription _refused;
    engine::Event<SlaveGear&, const std::string&>::Subscription _said;
    engine::Vec2 _home{};  // where the line stands above the offer bar
};

}  // namespace game
