#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class WorldText;
}

namespace game {

// A floating damage number: hops to one side of the unit hit and is gone half a second later.
class InfoDamage : public engine::Component {
public:
    static constexpr float kJumpPower = 0.8f;
    static constexpr float kDuration = 0.5f;

    engine::WorldText* _TextDamage = nullptr;

    void Init(float damage, engine::Vec3 jumpEndPos);
    // Whole numbers, halves away from zero.
    static std::string FormatDamage(float damage);
};

}  // namespace game
