#pragma once
// What a particle effect looks like: one burst of sprites thrown out from the effect's position, falling,
// growing or shrinking and fading over their life.
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleSettings {
    int burstCount = 12;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    float speedMin = 1.0f, speedMax = 2.5f;
    // Directions are spread evenly at random over this arc (degrees) centred on `direction` (degrees,
    // 90 = up); 360 throws in every direction.
    float direction = 90;
    float spread = 360;
    Vec2 gravity{0, -4};
    float drag = 0;  // share of the speed lost per second
    float startSize = 0.18f, endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float spinMin = 0, spinMax = 0;  // degrees per second
    SpritePtr sprite;                // none: plain squares
    int sortingLayer = 3;            // "FrontSort"
    int sortingOrder = 0;
};

}  // namespace engine
