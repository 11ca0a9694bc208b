#pragma once
// A framing the main camera can take: where it looks and how much it shows. The most recently enabled
// one is live; its object's name is how game code finds it.
#include "engine/core/Component.h"

namespace engine {

class Transform;

class VirtualCamera : public Component {
public:
    float orthographicSize = 5.0f;
    Transform* lookAt = nullptr;  // when set, the camera centres on it
    unsigned long long activation() const { return _activation; }
    Vec3 FramedPosition() const;

protected:
    void OnEnable() override;

private:
    unsigned long long _activation = 0;
};

}  // namespace engine
