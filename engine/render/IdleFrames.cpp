#include "engine/render/IdleFrames.h"

#include <cmath>

namespace engine {

namespace {
// A frame that comes a little early for the quiet rate still counts: the loop's frames jitter.
constexpr double kEarlyTolerance = 0.004;
}  // namespace

bool IdleFrames::ShouldDraw(const FrameDamage& damage, float screenShare, double now, bool pointerActive,
                            bool mustDraw) {
    bool quietChange = damage.kind == FrameDamage::Kind::Part && screenShare <= kQuietShare &&
                       damage.changed <= kQuietItems && !pointerActive;
    _quiet = _drawnOnce && !mustDraw && !pointerActive && (damage.kind == FrameDamage::Kind::None || quietChange);
    bool draw = true;
    if (!_drawnOnce || mustDraw) {
        draw = true;
    } else if (damage.kind == FrameDamage::Kind::None) {
        draw = false;
        ++_unchanged;
    } else if (quietChange && now - _lastDrawn + kEarlyTolerance < 1.0 / kQuietFramesPerSecond) {
        draw = false;
        ++_deferred;
    }
    if (draw) {
        _drawnOnce = true;
        _lastDrawn = now;
    }
    return draw;
}

double IdleFrames::QuietWait(double now) const {
    if (!_quiet) return 0;
    // The quiet frames keep their beat from the last one drawn.
    double period = 1.0 / kQuietFramesPerSecond;
    double since = now - _lastDrawn;
    if (!(since >= 0)) return period;
    return period - std::fmod(since, period);
}

}  // namespace engine
