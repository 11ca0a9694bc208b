/*
 * Pays donuts for a gear put here and previews the price. AddGear pays out GetBuyedCost at the
 * bucket's position, and Update shows the same cost while a slave gear's collider overlaps the
 * preview circle.
 */
#include "game/gears/GearPlaceBucket.h"

#include <string>

#include "engine/core/DiContainer.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/WorldText.h"
#include "game/economy/DonutManager.h"
#include "game/gears/SlaveGear.h"

namespace game {

void GearPlaceBucket::Inject(engine::DiContainer& container) {
    GearPlace::Inject(container);
    _DonutManager = container.TryResolve<DonutManager>();
}

void GearPlaceBucket::Awake() {
    // Update and AddGear read the position through this pointer, so it must be set before either
    // runs.
    _transform = &transform();
    ShowCost(false);
}

void GearPlaceBucket::AddGear(Gear* gear) {
    // The base AddGear is not called, so the gear is never stored and the slot stays empty for the
    // next one.
    auto* sold = dynamic_cast<SlaveGear*>(gear);
    if (!sold || !_DonutManager) return;
    _DonutManager->AddDonuts(sold->GetBuyedCost(), true, _transform->position());
}

void GearPlaceBucket::Update() {
    engine::Vec3 p = _transform->position();
    for (engine::Collider2D* collider : scene().physics().OverlapCircleAll({p.x, p.y}, kPreviewRadius)) {
        if (auto* gear = collider->gameObject().GetComponent<SlaveGear>()) {
            if (_TextCost) _TextCost->text = std::to_string(gear->GetBuyedCost());
            ShowCost(true);
            // The first slave gear found sets the price, even when several overlap.
            return;
        }
    }
    ShowCost(false);
}

void GearPlaceBucket::ShowCost(bool shown) {
    if (_TextCost) _TextCost->gameObject().SetActive(shown);
}

}  // namespace game
