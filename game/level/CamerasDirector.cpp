/*
 * Keeps at most one of the listed cameras enabled: Awake leaves on only the first, and
 * SetCamActive switches to another by its object's name.
 */
#include "game/level/CamerasDirector.h"

#include "engine/render/VirtualCamera.h"

namespace game {

void CamerasDirector::Awake() {
    for (auto* cam : CineCams)
        if (cam) cam->SetEnabled(false);
    if (!CineCams.empty() && CineCams.front()) {
        _activeCam = CineCams.front();
        _activeCam->SetEnabled(true);
    }
}

void CamerasDirector::SetCamActive(const std::string& camName, engine::Transform* target) {
    if (_activeCam && _activeCam->gameObject().name() == camName) return;
    if (_activeCam) _activeCam->SetEnabled(false);
    for (auto* cam : CineCams) {
        if (!cam || cam->gameObject().name() != camName) continue;
        _activeCam = cam;
        cam->SetEnabled(true);
        // Without a target the camera keeps whatever it was looking at before.
        if (target) cam->lookAt = target;
        return;
    }
}

}  // namespace game
