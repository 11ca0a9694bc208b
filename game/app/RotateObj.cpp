/*
 * Settles the rotation once in Start, so the public fields must be set before then.
 */
#include "game/app/RotateObj.h"

#include "engine/loop/Engine.h"
#include "engine/tween/Tweens.h"

namespace game {

void RotateObj::Start() {
    if (_Random) {
        engine::Random& random = engine().random();
        _RotateAxe = {random.Range(0, 360), random.Range(0, 360), random.Range(0, 360)};
    }
    engine::Vec3 start = transform().localEulerAngles();
    // Incremental adds the axis again on each pass, so a partial turn such as 90 degrees carries
    // on instead of snapping back.
    _spin = engine::DOLocalRotate(transform(), start + _RotateAxe, _Speed, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetUpdate(true)
                .SetLink(gameObject());
}

}  // namespace game
