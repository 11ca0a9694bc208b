/*
 * Starts one endless linear tween; FastBeyond360 matters because a target of 360 degrees otherwise
 * equals standing still.
 */
#include "game/app/RotateImage.h"

#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotateImage::Start() {
    _spin = engine::DOLocalRotate(transform(), {0, 0, 360}, kTurnSeconds, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetLink(gameObject());
}

}  // namespace game
