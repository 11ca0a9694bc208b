#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite, or a plain rectangle when it has none; `fillAmount` below 1 draws only the left part.
class Image : public Graphic {
public:
    SpritePtr sprite;
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;  // for plain rectangles, in the canvas's units
};

}  // namespace engine
