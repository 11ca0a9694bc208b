#include "game/app/FingerForCreos.h"

#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FingerForCreos::Update() {
    const engine::Pointer& pointer = engine().pointer();
    if (_Container) {
        if (auto* rect = _Container->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(pointer.position());
        else
            _Container->SetLocalPosition({pointer.position().x, pointer.position().y, 0});
    }
    if (pointer.pressedThisFrame()) Ripple();
}

void FingerForCreos::Ripple() {
    // Real time, so taps on a paused game still show.
    if (_Touch) {
        engine::Transform* touch = _Touch;
        engine().tweens().Kill(touch);
        touch->SetLocalScale({0, 0, 0});
        engine::DOScale(*touch, engine::Vec3{2, 2, 2}, kRippleSeconds)
            .SetUpdate(true)
            .SetLink(touch->gameObject())
            .OnComplete([touch] {
                touch->SetLocalScale({0, 0, 0});
            });
    }
    if (_Finger) {
        engine().tweens().Kill(_Finger, true);
        engine::DOPunchScale(*_Finger, {0.2f, 0.2f, 0.2f}, kRippleSeconds, 10, 1)
            .SetUpdate(true)
            .SetLink(_Finger->gameObject());
    }
}

}  // namespace game
