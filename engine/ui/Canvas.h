#pragma once
// Root of interface controls. Screen canvases lay their controls out in logical screen pixels (y down) and
// draw above the world in sorting order; world canvases (health bars) draw among the sprites.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    int sortingOrder = 0;
    int sortingLayer = 4;  // "Interface"; read for world canvases
};

}  // namespace engine
