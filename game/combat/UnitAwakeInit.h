#pragma once
#include "engine/core/Component.h"

namespace game {

// For units placed in a scene rather than spawned: initialises the unit on the same object when created.
class UnitAwakeInit : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace game
