/*
 * Maps between screen and world around the camera's own position, and in LateUpdate moves that
 * position and orthographicSize to those of the live virtual camera. When the live camera changes,
 * the present view is recorded as the start of a blend. Later updates ease from there to the
 * target, which is read afresh each time and so may move.
 */
#include "engine/render/Camera.h"

#include "engine/core/RunningEngine.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

float Camera::PixelsPerUnit() const { return static_cast<float>(engine().screenHeight()) / (2 * orthographicSize); }

// At 1920 x 1080 with size 5 a unit is 1080 / 10 = 108 pixels, so with the camera at the origin
// (1068, 432) gives (1, 1).
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    Vec3 c = transform().position();
    float cx = engine().screenWidth() * 0.5f, cy = engine().screenHeight() * 0.5f;
    return {c.x + (screen.x - cx) / ppu, c.y - (screen.y - cy) / ppu};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    float ppu = PixelsPerUnit();
    Vec3 c = transform().position();
    float cx = engine().screenWidth() * 0.5f, cy = engine().screenHeight() * 0.5f;
    return {cx + (world.x - c.x) * ppu, cy - (world.y - c.y) * ppu};
}

VirtualCamera* Camera::Live() const {
    VirtualCamera* best = nullptr;
    // Cameras of other engines are skipped; on equal activation the first listed wins.
    for (VirtualCamera* vc : VirtualCamera::Enabled())
        if (&vc->engine() == &engine() && (!best || vc->activation() > best->activation())) best = vc;
    return best;
}

void Camera::LateUpdate() {
    VirtualCamera* live = Live();
    if (!live) return;
    if (live != _following) {
        _blendFrom = transform().position();
        _sizeFrom = orthographicSize;
        // Must come before _following is set: null here means no camera was followed yet, so the
        // first one is cut to.
        _blendLeft = _following && !cutBlends ? blendTime : 0;
        _following = live;
    }
    Vec3 target = live->FramedPosition();
    float z = transform().position().z;
    if (_blendLeft > 0 && blendTime > 0) {
        _blendLeft = std::max(0.0f, _blendLeft - time().unscaledDeltaTime);
        float t = 1 - _blendLeft / blendTime;
        float e = t * t * (3 - 2 * t);  // smooth start and stop
        Vec3 p = _blendFrom + (target - _blendFrom) * e;
        transform().SetPosition({p.x, p.y, z});
        orthographicSize = Lerp(_sizeFrom, live->orthographicSize, e);
    } else {
        transform().SetPosition({target.x, target.y, z});
        orthographicSize = live->orthographicSize;
    }
}

}  // namespace engine
