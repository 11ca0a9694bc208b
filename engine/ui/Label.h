#pragma once
#include <string>

#include "engine/render/TextAlign.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text on a canvas, laid out inside its rectangle; "\r\n" and "\n" break lines.
class Label : public Graphic {
public:
    Label() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // line height in the canvas's units
    TextAlign align = TextAlign::Center;
    bool bold = true;
};

}  // namespace engine
