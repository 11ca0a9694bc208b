#pragma once
// Keeps an object facing the main camera with only its tilt about x left (negated), so world labels stay
// readable whatever turns above them.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace game {

class Bilboard : public engine::Component {
public:
    // The x tilt, in degrees within [0, 360), of the rotation that faces `from` towards `camera`.
    static float FacingTiltX(engine::Vec3 from, engine::Vec3 camera);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
