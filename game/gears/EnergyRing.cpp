#include "game/gears/EnergyRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gears/GearPlaceField.h"
#include "game/gears/SlaveGearSpawn.h"

namespace game {

namespace {
constexpr int kPipOrder = 6;  // over the gear's art, under its labels

int LitPipsFor(float lit, int pips) { return static_cast<int>(std::floor(lit * static_cast<float>(pips) + 1e-4f)); }
}  // namespace

EnergyRing& EnergyRing::Build(engine::GameObject& gearObject, SlaveGearSpawn& gear, engine::SpritePtr pip) {
    auto& ring = gearObject.AddComponent<EnergyRing>();
    ring._Gear = &gear;
    engine::GameObject& holder = gearObject.CreateChild("EnergyRing");
    for (int i = 0; i < kPips; ++i) {
        // Clockwise from the top, the way a clock fills.
        float angle = 1.5707963f - 6.2831853f * static_cast<float>(i) / kPips;
        engine::GameObject& obj = holder.CreateChild("Pip " + std::to_string(i));
        obj.transform().SetLocalPosition({kRadius * std::cos(angle), kRadius * std::sin(angle), 0});
        auto& sr = obj.AddComponent<engine::SpriteRenderer>();
        sr.sprite = pip;
        sr.sortingOrder = kPipOrder;
        sr.color = kUnlit;
        ring._Pips.push_back(&sr);
    }
    return ring;
}

float EnergyRing::Lit() const {
    if (!_Gear) return 0;
    // The icon's fill runs from the floor (empty) to 1 (a release due); the ring shows the same, from 0.
    float fill = (_Gear->CurrentFill() - SlaveGearSpawn::kFillFloor) / (1 - SlaveGearSpawn::kFillFloor);
    return std::clamp(fill, 0.0f, 1.0f);
}

int EnergyRing::LitPips() const { return LitPipsFor(Lit(), static_cast<int>(_Pips.size())); }

void EnergyRing::LateUpdate() {
    if (!_Gear || _Pips.empty()) return;
    // Only on the field: an offer has no energy of its own yet.
    bool onField = dynamic_cast<GearPlaceField*>(_Gear->Place()) != nullptr && !_Gear->IsDragging();
    engine::GameObject* holder = _Pips.front()->gameObject().parent();
    if (holder && holder->activeSelf() != onField) holder->SetActive(onField);
    if (!onField) return;
    int lit = LitPips();
    // Only this ring colours its pips: while the count stays, they are already right.
    if (lit == _shownLit) return;
    _shownLit = lit;
    for (int i = 0; i < static_cast<int>(_Pips.size()); ++i)
        _Pips[static_cast<std::size_t>(i)]->color = i < lit ? kLit : kUnlit;
}

}  // namespace game
