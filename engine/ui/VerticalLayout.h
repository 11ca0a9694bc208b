#pragma once
// Stacks the shown children of an interface object from the top down in sibling order, each centred
// horizontally, and grows the object's own height to hold them all. Reordering the children reorders
// the column on the next frame.
#include "engine/core/Component.h"

namespace engine {

class VerticalLayout : public Component {
public:
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;

    // Lays the children out now (the engine does it after every frame's updates).
    void Arrange();

protected:
    void Awake() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine
