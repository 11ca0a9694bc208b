#pragma once
// Draws a sprite at its object's transform in the world, sorted by layer then order.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingLayer = 1;  // "Default"
    int sortingOrder = 0;
    bool flipX = false;
    // Overrides the sprite's own size when set (world units).
    Vec2 sizeOverride{0, 0};

    Vec2 DrawSize() const;
    // World-space bounds of the drawn sprite, scale included.
    Rect bounds() const;

    // Material float properties such as "_FillAmount": a value below 1 draws the lower part of the sprite
    // bright and the rest dimmed.
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = _floats.find(name);
        return it == _floats.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return _floats.count(name) > 0; }

private:
    std::map<std::string, float> _floats;
};

}  // namespace engine
