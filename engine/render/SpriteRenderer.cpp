/*
 * Works out a sprite's size before scaling and, from the transform's scale, position and the
 * pivot, its world rectangle.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace engine {

Vec2 SpriteRenderer::DrawSize() const {
    if (sizeOverride.x > 0 && sizeOverride.y > 0) return sizeOverride;
    return sprite ? sprite->size : Vec2{1, 1};
}

Rect SpriteRenderer::bounds() const {
    Vec2 size = DrawSize();
    Vec3 scale = transform().lossyScale();
    // A mirrored object has a negative scale; the rectangle's sides must stay positive.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    Vec3 p = transform().position();
    return {p.x - w * pivot.x, p.y - h * pivot.y, w, h};
}

}  // namespace engine
