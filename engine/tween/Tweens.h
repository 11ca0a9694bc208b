#pragma once
// Shortcut tweens for the engine's components. Each runs on the manager of the component's engine, has
// the animated component (the Transform for transform tweens) as its target, so
// engine().tweens().Kill(&transform()) stops it, and ends silently once that object is destroyed.
//
// Positions are world positions unless the name says Local; rotations are Euler angles in degrees.
// Punches and shakes work on the local values and come back to where they started.
#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
class SpriteRenderer;
class Graphic;
class WorldText;

Tween DOMove(Transform& transform, Vec3 to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, Vec3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);

// Fast turns each angle the shortest way (350 → 10 turns +20); FastBeyond360 turns by the literal
// difference, whole turns included (0 → 360 spins once).
Tween DORotate(Transform& transform, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

Tween DOScale(Transform& transform, Vec3 to, float duration);
Tween DOScale(Transform& transform, float to, float duration);

Tween DOColor(SpriteRenderer& renderer, Color to, float duration);
Tween DOColor(Graphic& graphic, Color to, float duration);
Tween DOColor(WorldText& text, Color to, float duration);
Tween DOFade(SpriteRenderer& renderer, float alpha, float duration);
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOFade(WorldText& text, float alpha, float duration);

// Moves to `to` (world) in numJumps hops rising jumpPower above the straight line.
Tween DOJump(Transform& transform, Vec3 to, float jumpPower, int numJumps, float duration);

// Pushed by `punch`, springing back vibrato times a second; elasticity in [0, 1] is how far it swings
// past the start.
Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);

// Shaken vibrato times a second by up to `strength` (per axis for the vector forms); randomness (degrees,
// 0 to 180) is how far each new direction strays from the opposite of the last; snapping rounds the
// values to whole numbers; fadeOut shrinks the shake towards the end. Random draws come from the
// engine's seeded generator when the tween is made.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

}  // namespace engine
