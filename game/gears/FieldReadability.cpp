/*
 * Each frame, decides which places glow for a dragged gear and which placed gears look idle.
 * LateUpdate finds the held gear, asks GearDrive for the driven gears without it, and passes that
 * one list to both ShowGlows and ShadeIdleGears, so glow and shade agree. With nothing held, the
 * drive key lets unchanged frames stop before any of this work.
 */
#include "game/gears/FieldReadability.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gears/GearDrive.h"
#include "game/gears/GearPlaceChoise.h"
#include "game/gears/GearsChoise.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/MainGear.h"
#include "game/gears/SlaveGear.h"

namespace game {

namespace {
// Used within the "Field" sorting layer, which GlowOf sets alongside it.
constexpr int kGlowOrder = -5;  // above the empty place's art, under any gear

bool Contains(const std::vector<SlaveGear*>& gears, const SlaveGear* gear) {
    return std::find(gears.begin(), gears.end(), gear) != gears.end();
}

// A gear without a circle collider counts as a point, with radius 0.
float RadiusOf(const SlaveGear& gear) {
    auto* circle = gear.gameObject().GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius : 0;
}
}  // namespace

void FieldReadability::Inject(engine::DiContainer& c) {
    _field = c.TryResolve<GearsFieldManager>();
    _offers = c.TryResolve<GearsChoise>();
}

// A dragged gear is still registered with the place it came from, so searching the places finds
// it. Field places are tried first, then the three offers.
SlaveGear* FieldReadability::DraggedGear() const {
    auto held = [](GearPlace* place) {
        Gear* placed = place ? place->PlacedGear() : nullptr;
        auto* gear = placed ? engine::detail::As<SlaveGear>(placed) : nullptr;
        return gear && gear->IsDragging() ? gear : nullptr;
    };
    if (_field)
        for (GearPlace* place : _field->GearPlaces)
            if (SlaveGear* gear = held(place)) return gear;
    if (_offers)
        for (GearPlace* place : {_offers->_Place_1, _offers->_Place_2, _offers->_Place_3})
            if (SlaveGear* gear = held(place)) return gear;
    return nullptr;
}

// `driven` has to be worked out with the dragged gear ignored; otherwise the gear could count as
// turning because of its own old position.
FieldReadability::Glow FieldReadability::GlowFor(const GearPlace& place, const SlaveGear& dragged,
                                                 const std::vector<SlaveGear*>& driven) const {
    auto* held = dynamic_cast<SlaveGear*>(place.PlacedGear());
    // The dragged gear's own place passes this test as if it were empty, and is judged by reach
    // below.
    if (held && held != &dragged) {
        // An occupied place takes the gear only by a merge, and the merged gear turns if the keeper does.
        if (!dragged.CheckCanMerge(*held)) return Glow::None;
        return Contains(driven, held) ? Glow::Turn : Glow::Still;
    }
    bool turns = _field && GearDrive::WouldTurnAt(*_field, place.transform().position(), RadiusOf(dragged), driven);
    return turns ? Glow::Turn : Glow::Still;
}

void FieldReadability::LateUpdate() {
    if (!_field) return;
    SlaveGear* dragged = DraggedGear();
    // A held gear lights places by what it could merge with: worked out afresh while it is held.
    if (dragged)
        _driveKey.Clear();
    // Nothing held and the field as it was: the glows are off and every shade is still right.
    else if (!_driveKey.Refresh(*_field))
        return;
    // This also runs on the first frame after a release: Clear emptied the key while the gear was
    // held, so Refresh reports a change, and the pass with no dragged gear switches the glows off.
    _driven = GearDrive::DrivenGears(*_field, dragged);
    ShowGlows(dragged, _driven);
    ShadeIdleGears(_driven);
}

// Makes the glow as a child of the place on first request and returns the same one afterwards. The
// place must not be null when its glow is first made; ShowGlows keeps to this by asking for a new
// glow only where GlowFor gave a visible result.
engine::SpriteRenderer& FieldReadability::GlowOf(std::size_t placeIndex) {
    if (_glows.size() < _field->GearPlaces.size()) _glows.resize(_field->GearPlaces.size(), nullptr);
    if (!_glows[placeIndex]) {
        engine::GameObject& obj = _field->GearPlaces[placeIndex]->gameObject().CreateChild("Glow");
        auto& glow = obj.AddComponent<engine::SpriteRenderer>();
        glow.sprite = _GlowSprite;
        glow.sortingLayer = engine::SortingLayers::NameToID("Field");
        glow.sortingOrder = kGlowOrder;
        _glows[placeIndex] = &glow;
    }
    return *_glows[placeIndex];
}

void FieldReadability::ShowGlows(const SlaveGear* dragged, const std::vector<SlaveGear*>& driven) {
    for (std::size_t i = 0; i < _field->GearPlaces.size(); ++i) {
        GearPlace* place = _field->GearPlaces[i];
        Glow glow = dragged && place && place->PlacedGear() != _field->_MainGear ? GlowFor(*place, *dragged, driven)
                                                                                 : Glow::None;
        // A place that has never glowed has nothing to hide, so no object is created just to be
        // switched off.
        if (glow == Glow::None && (i >= _glows.size() || !_glows[i])) continue;
        engine::SpriteRenderer& sprite = GlowOf(i);
        sprite.gameObject().SetActive(glow != Glow::None);
        // A hidden glow also gets the still colour, which does no harm because its object is
        // inactive.
        sprite.color = glow == Glow::Turn ? kTurnGlow : kStillGlow;
    }
}

// Sets the look both ways, so a gear that starts turning again loses its shade in the same pass
// that dims the ones cut off.
void FieldReadability::ShadeIdleGears(const std::vector<SlaveGear*>& driven) {
    for (GearPlace* place : _field->GearPlaces) {
        auto* gear = place ? dynamic_cast<SlaveGear*>(place->PlacedGear()) : nullptr;
        // A gear still sliding onto its place keeps its look until it has meshed.
        if (!gear || gear->IsDragging() || !gear->Placed()) continue;
        gear->SetIdleLook(!Contains(driven, gear));
    }
}

}  // namespace game
