#pragma once
// Reads the pointer as a finger: whether it is down, and how far it has travelled (screen pixels) since
// it went down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class FingerController : public engine::Component {
public:
    engine::Event<> OnFingerDown;
    engine::Event<> OnFingerUp;

    float Horizontal() const { return _horizontal; }
    float Vertical() const { return _vertical; }
    bool IsPressed() const { return _isPressed; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Down(engine::Vec2 at);
    void Up();

    bool _isPressed = false;
    float _horizontal = 0;
    float _vertical = 0;
    engine::Vec2 _fPos{};
};

}  // namespace game
