#pragma once
// What the field tells the player at a glance: a placed gear that no turning gear drives looks idle
// (dimmed under a shade), and while a gear is dragged the places it can take glow, those where it would turn
// brighter than those where it would not; a place that cannot take it shows nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/gears/FieldDriveKey.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GearPlace;
class GearsChoise;
class GearsFieldManager;
class SlaveGear;

class FieldReadability : public engine::Component {
public:
    static constexpr engine::Color kTurnGlow{0.55f, 1, 0.6f, 0.95f};
    static constexpr engine::Color kStillGlow{1, 1, 1, 0.3f};

    enum class Glow { None, Still, Turn };

    engine::SpritePtr _GlowSprite;

    void Inject(engine::DiContainer& container) override;
    // What a field place shows while `dragged` is held over the field.
    Glow GlowFor(const GearPlace& place, const SlaveGear& dragged, const std::vector<SlaveGear*>& driven) const;
    SlaveGear* DraggedGear() const;
    // The placed gears the main gear turned at the last look at the field.
    const std::vector<SlaveGear*>& Driven() const { return _driven; }

protected:
    void LateUpdate() override;

private:
    engine::SpriteRenderer& GlowOf(std::size_t placeIndex);
    void ShowGlows(const SlaveGear* dragged, const std::vector<SlaveGear*>& driven);
    void ShadeIdleGears(const std::vector<SlaveGear*>& driven);

    GearsFieldManager* _field = nullptr;
    GearsChoise* _offers = nullptr;
    std::vector<engine::SpriteRenderer*> _glows;  // one per field place, made on first use
    FieldDriveKey _driveKey;                      // what the last look without a held gear was made from
    std::vector<SlaveGear*> _driven;
};

}  // namespace game
