#pragma once
// Shows where the pointer is and where each tap lands, for recorded videos: the container follows the
// pointer on a screen canvas, a ripple grows from each press and the fingertip gives a small punch.
#include "engine/core/Component.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class GameContent;

class FingerForCreos : public engine::Component {
public:
    static constexpr float kRippleSeconds = 0.3f;

    engine::Transform* _Container = nullptr;
    engine::Transform* _Touch = nullptr;
    engine::Transform* _Finger = nullptr;

    // A screen canvas above everything with the fingertip and its ripple; nothing on it takes presses.
    static FingerForCreos& BuildOverlay(engine::Scene& scene, const GameContent& content);

protected:
    void Update() override;

private:
    void Ripple();
};

}  // namespace game
