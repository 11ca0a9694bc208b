#include "engine/render/IdleFrames.h"

namespace engine {

namespace {
// A frame that comes a little early for the quiet rate still counts: the loop's frames jitter.
constexpr double kEarlyTolerance = 0.004;
}  // namespace

bool IdleFrames::ShouldDraw(const FrameDamage& damage, float screenShare, double now, bool pointerActive,
                            bool mustDraw) {
    bool draw = true;
    if (!_drawnOnce || mustDraw) {
        draw = true;
    } else if (damage.kind == FrameDamage::Kind::None) {
        draw = false;
        ++_unchanged;
    } else if (damage.kind == FrameDamage::Kind::Part && screenShare <= kQuietShare && damage.changed <= kQuietItems &&
               !pointerActive && now - _lastDrawn + kEarlyTolerance < 1.0 / kQuietFramesPerSecond) {
        draw = false;
        ++_deferred;
    }
    if (draw) {
        _drawnOnce = true;
        _lastDrawn = now;
    }
    return draw;
}

}  // namespace engine
