#include "game/app/Bilboard.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"

namespace game {

float Bilboard::FacingTiltX(engine::Vec3 from, engine::Vec3 camera) {
    engine::Vec3 d{camera.x - from.x, camera.y - from.y, camera.z - from.z};
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat == 0 && d.y == 0) return 0;
    // Looking along +z is no tilt; a camera above tips the front up (a negative angle about x).
    float degrees = -std::atan2(d.y, flat) * 180.0f / 3.14159265f;
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

void Bilboard::Start() { _camera = engine().mainCamera(); }

void Bilboard::FixedUpdate() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    float a = FacingTiltX(transform().position(), camera->transform().position());
    transform().SetLocalEulerAngles({-a, 0, 0});
}

}  // namespace game
