#include "game/app/ButtonAttention.h"

#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"

namespace game {

void ButtonAttention::Start() {
    _started = true;
    _baseScale = transform().localScale();
    StartPulse();
}

void ButtonAttention::OnEnable() {
    // The first enabling comes before Start, which takes the size; later ones start the pulse again.
    if (_started) StartPulse();
}

void ButtonAttention::OnDisable() {
    if (!_pulse.IsActive()) return;
    _pulse.Kill();
    transform().SetLocalScale(_baseScale);
}

void ButtonAttention::StartPulse() {
    if (_pulse.IsActive()) return;
    transform().SetLocalScale(_baseScale);
    _pulse = engine::DOScale(transform(), _baseScale * _ScaleFactor, kHalfPeriod)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetLink(gameObject());
}

}  // namespace game
