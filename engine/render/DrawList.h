#pragma once
// What one frame draws, already projected into logical screen pixels, back to front.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAlign.h"

namespace engine {

struct DrawItem {
    enum class Kind { Sprite, Rect, Text } kind = Kind::Rect;
    const Sprite* sprite = nullptr;  // Sprite: the image; Rect: none
    Rect dst;                        // logical pixels, y down
    float rotation = 0;              // degrees, counter-clockwise on screen, about the rectangle's centre
    Color color = Color::White();
    bool flipX = false;
    float fill = 1.0f;  // Sprite: part drawn bright from the bottom (icons) ; Rect: part drawn from the left
    bool fillVertical = false;
    float cornerRadius = 0;  // Rect only, pixels
    std::string text;        // Text only
    float fontSize = 0;      // Text only, pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Drawn only inside this rectangle (scrolling panels), when set.
    bool clipped = false;
    Rect clip;
    // World art on the background layer: may be composed into the still backdrop.
    bool backdrop = false;
};

struct DrawList {
    Color clear{0.1f, 0.1f, 0.12f, 1};
    std::vector<DrawItem> items;
};

}  // namespace engine
