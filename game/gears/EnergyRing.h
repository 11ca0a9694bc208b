#pragma once
// A ring of pips around a spawn gear on the field that lights up as its energy fills towards the next
// release, so the player sees which gears are about to send someone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SlaveGearSpawn;

class EnergyRing : public engine::Component {
public:
    static constexpr int kPips = 12;
    static constexpr float kRadius = 0.2f;
    static constexpr engine::Color kLit{0.45f, 1, 0.5f, 1};
    static constexpr engine::Color kUnlit{0.1f, 0.12f, 0.18f, 0.55f};

    SlaveGearSpawn* _Gear = nullptr;
    std::vector<engine::SpriteRenderer*> _Pips;

    // Builds the pips as children of the gear's object.
    static EnergyRing& Build(engine::GameObject& gearObject, SlaveGearSpawn& gear, engine::SpritePtr pip);
    // The share of the ring lit: the energy gathered towards the next release, 0 to 1.
    float Lit() const;
    int LitPips() const;

protected:
    void LateUpdate() override;

private:
    int _shownLit = -1;  // the pips lit when their colours were last set; -1: never set
};

}  // namespace game
