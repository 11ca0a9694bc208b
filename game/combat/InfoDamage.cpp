/*
 * Shows a damage value as text and destroys its own object when the linear hop it starts is
 * complete.
 */
#include "game/combat/InfoDamage.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

namespace game {

std::string InfoDamage::FormatDamage(float damage) {
    // Going through long long drops the decimals to_string would print for a double.
    return std::to_string(static_cast<long long>(std::round(static_cast<double>(damage))));
}

void InfoDamage::Init(float damage, engine::Vec3 jumpEndPos) {
    if (_TextDamage) _TextDamage->text = FormatDamage(damage);
    engine::DOJump(transform(), jumpEndPos, kJumpPower, 1, kDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { scene().Destroy(gameObject()); });
}

}  // namespace game
