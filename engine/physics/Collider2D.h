#pragma once
#include "engine/core/Component.h"

namespace engine {

// Base of the 2D colliders. (Placeholder until the physics layer lands.)
class Collider2D : public Component {
public:
    bool isTrigger = false;
};

}  // namespace engine
