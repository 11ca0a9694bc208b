#pragma once
// An image the game draws: a vector file of our own art, drawn at a size in world units (or in logical
// pixels on canvases). Headless runs never open the file but keep the size.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string file;    // path of the SVG/PNG file; empty draws a plain rectangle in the renderer's colour
    Vec2 size{1, 1};     // world units
    Vec2 pivot{0.5f, 0.5f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
