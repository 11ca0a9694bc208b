#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A floor's strip of background pictures, left to right; a strip has at least two.
class Background : public engine::Component {
public:
    std::vector<engine::SpriteRenderer*> Sprites;
};

}  // namespace game
