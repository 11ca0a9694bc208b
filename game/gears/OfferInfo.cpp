/*
 * Shows a short line, usually with a price, when the offer bar reports a tapped offer, one the
 * player cannot pay for, or a drop that needs explaining. Start subscribes to those three events,
 * so Inject has to come first. Every message goes through Show, which puts the panel back to its
 * normal state and restarts the countdown; callers then change what is special to them. Update
 * runs the countdown and hides the panel.
 */
#include "game/gears/OfferInfo.h"

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/audio/DisplaySettings.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/scene/PlayerUnitSO.h"

namespace game {

namespace {
constexpr engine::Color kAboutColor{0.17f, 0.18f, 0.26f, 1};
constexpr engine::Color kRefusedColor{0.8f, 0.12f, 0.1f, 1};
constexpr float kPriceShakeTime = 0.35f;
constexpr float kAboveTheDrop = 110;  // screen pixels from the gear's centre to the line's
constexpr float kHighest = 200;       // under the top bar and its buttons
constexpr float kLowestGap = 200;     // over the start button
}  // namespace

void OfferInfo::Inject(engine::DiContainer& c) { _offers = c.TryResolve<GearsChoise>(); }

void OfferInfo::Start() {
    // Remembers the authored position, since ShowDropSaid moves the panel and Show has to bring it
    // back.
    if (auto* rect = _Vis ? _Vis->GetComponent<engine::RectTransform>() : nullptr) _home = rect->anchoredPosition();
    // Comes before the early return, so the panel is hidden even when there is no offer bar to
    // listen to.
    Hide();
    if (!_offers) return;
    _tapped = _offers->OfferTappedEvent.Subscribe([this](SlaveGear& offer) { ShowAbout(offer); });
    _refused = _offers->OfferRefusedEvent.Subscribe([this](SlaveGear& offer) { ShowCannotAfford(offer); });
    _said = _offers->DropSaidEvent.Subscribe(
        [this](SlaveGear& gear, const std::string& line) { ShowDropSaid(gear, line); });
}

void OfferInfo::OnDestroy() {
    _tapped.Reset();
    _refused.Reset();
    _said.Reset();
}

bool OfferInfo::IsShown() const { return _Vis && _Vis->activeSelf(); }

std::string OfferInfo::AboutLine(const SlaveGear& offer) {
    if (auto* spawn = dynamic_cast<const SlaveGearSpawn*>(&offer)) {
        // The empty-name check also protects name.front() below, which needs at least one
        // character.
        if (!spawn->UnitSO() || spawn->UnitSO()->ItemName.empty()) return "Sends an employee each time it fills";
        const std::string& name = spawn->UnitSO()->ItemName;
        // The article goes by the first letter only: "Intern" gives "Sends an Intern each time it
        // fills".
        bool vowel = std::string("AEIOUaeiou").find(name.front()) != std::string::npos;
        return std::string("Sends ") + (vowel ? "an " : "a ") + name + " each time it fills";
    }
    if (dynamic_cast<const SlaveGearTrans*>(&offer)) return "Boosts the energy of every employee gear";
    return "";
}

void OfferInfo::ShowAbout(const SlaveGear& offer) { Show(AboutLine(offer), offer.GetCost(), kAboutColor); }

void OfferInfo::ShowCannotAfford(const SlaveGear& offer) {
    Show(kNotEnoughDonuts, offer.GetCost(), kRefusedColor);
    ShakePrice(offer);
}

void OfferInfo::ShowDropSaid(const SlaveGear& gear, const std::string& line) {
    // Show must run first: it switches the price on and moves the panel home, which would undo the
    // two changes made below. The price of 0 is never seen.
    Show(line, 0, kRefusedColor);
    if (_Price) _Price->SetActive(false);
    engine::Camera* camera = engine().mainCamera();
    auto* rect = _Vis ? _Vis->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect) return;
    // Just above the gear, inside the screen and clear of the top bar.
    engine::Vec2 at = camera->WorldToScreen(gear.transform().position());
    // Screen y grows downwards, so subtracting moves the line up. On a screen 1920 high the range
    // is 200 to 1720: a gear at 900 puts the line at 790, while one at 250 would give 140 and is
    // held at 200.
    float y = std::clamp(at.y - kAboveTheDrop, kHighest, static_cast<float>(engine().screenHeight()) - kLowestGap);
    rect->SetAnchoredPosition({_home.x, y});
}

void OfferInfo::Show(const std::string& line, int price, engine::Color lineColor) {
    // An earlier drop message may have left the price hidden.
    if (_Price) _Price->SetActive(true);
    if (auto* rect = _Vis ? _Vis->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition(_home);
    if (_TextLine) {
        _TextLine->text = line;
        _TextLine->color = lineColor;
    }
    if (_TextPrice) _TextPrice->text = std::to_string(price);
    if (_Vis) _Vis->SetActive(true);
    // A new message replaces the current one and gets the full time, however little was left.
    _secondsLeft = kShowSeconds;
}

void OfferInfo::Hide() {
    if (_Vis) _Vis->SetActive(false);
    _secondsLeft = 0;
}

void OfferInfo::Update() {
    if (_secondsLeft <= 0) return;
    // Unscaled time keeps the countdown running at its normal pace when game time is slowed or
    // stopped.
    _secondsLeft -= time().unscaledDeltaTime;
    if (_secondsLeft <= 0) Hide();
}

GearPlaceChoise* OfferInfo::OfferPlaceOf(const SlaveGear& offer) const {
    // Gives null for a gear that is on no place or on a place outside the offer bar; ShakePrice
    // then does nothing.
    return dynamic_cast<GearPlaceChoise*>(offer.Place());
}

void OfferInfo::ShakePrice(const SlaveGear& offer) {
    GearPlaceChoise* place = OfferPlaceOf(offer);
    if (!place || !place->_TextCost) return;
    engine::Label& price = *place->_TextCost;
    // Set before the reduced-motion check, so players who turned motion off still see the price
    // turn red.
    price.color = engine::Color{1, 0, 0, 1};
    if (DisplaySettings::ReduceMotion()) return;
    engine::Transform& at = price.transform();
    // Ends a shake still running on this label, so repeated refusals do not stack shakes or start
    // one from a shifted position.
    engine().tweens().Kill(&at, true);
    engine::DOShakePosition(at, kPriceShakeTime, engine::Vec3{0.06f, 0, 0}, 30, 0).SetLink(price.gameObject());
}

}  // namespace game
