#pragma once
// The main orthographic camera: converts between world units and logical screen pixels (y down), and
// follows the enabled virtual camera.
#include "engine/core/Component.h"

namespace engine {

class VirtualCamera;

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height in world units
    Color background{0.16f, 0.18f, 0.22f, 1};
    // Seconds to blend to a newly enabled virtual camera; 0 cuts.
    float blendTime = 0.0f;
    // Cuts instead of blending, whatever blendTime says (a player who asked for less motion).
    bool cutBlends = false;

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    float PixelsPerUnit() const;
    bool IsBlending() const { return _blendLeft > 0; }

protected:
    void LateUpdate() override;

private:
    VirtualCamera* Live() const;
    VirtualCamera* _following = nullptr;
    Vec3 _blendFrom{};
    float _sizeFrom = 5;
    float _blendLeft = 0;
};

}  // namespace engine
