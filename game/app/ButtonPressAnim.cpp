/*
 * Answers a press with a short punch of the button's scale and a sound, then rewinds the
 * transform's tweens when the punch completes.
 */
#include "game/app/ButtonPressAnim.h"

#include "engine/core/RunningEngine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundDirector.h"

namespace game {

void ButtonPressAnim::Press() {
    auto* sounds = engine().FindObjectOfType<SoundDirector>();
    if (!sounds) return;
    engine::Transform* rect = &transform();
    // Taken as plain pointers because the completion callback runs later, after Press has
    // returned.
    engine::RunningEngine* owner = &engine();
    // Real time: buttons of a paused game still answer.
    engine::DOPunchScale(*rect, {kPunch, kPunch, kPunch}, kDuration, 10, 1)
        .SetEase(engine::Ease::InOutQuad)
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([owner, rect] { owner->tweens().Rewind(rect); });
    sounds->PlaySound("Sound_PressButton");
}

}  // namespace game
