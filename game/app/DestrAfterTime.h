#pragma once
// Removes a short-lived object (an effect, a floating number) a set time after it first runs.
#include "engine/core/Component.h"

namespace game {

class DestrAfterTime : public engine::Component {
public:
    float _DestrTime = 2.0f;

protected:
    void Start() override;
};

}  // namespace game
