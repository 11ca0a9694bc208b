#pragma once
// Something drawn on a canvas that may catch pointer presses.
#include "engine/core/Component.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
