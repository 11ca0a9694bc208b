#pragma once
#include <vector>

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
    // The enabled virtual cameras of every engine, in the order they were enabled; the main camera
    // reads this each frame instead of searching its scenes.
    static const std::vector<VirtualCamera*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned long long _activation = 0;
};

}  // namespace engine
