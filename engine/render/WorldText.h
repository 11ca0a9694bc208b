#pragma once
// A text label in the world, drawn among the sprites by sorting layer and order.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/TextAlign.h"

namespace engine {

class WorldText : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.3f;  // height of a line in world units
    TextAlign align = TextAlign::Center;
    bool bold = true;
    int sortingLayer = 1;
    int sortingOrder = 10;
};

}  // namespace engine
