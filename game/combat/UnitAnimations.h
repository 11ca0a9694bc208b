#pragma once
// The animator controller every unit figure plays: Idle, Walk ("Walk" bool), Attack ("Attack" trigger, with
// the blow event part-way through) and Win ("Win" bool). Figures differ in their sprites and size only.
#include "engine/animation/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace game {

struct UnitAnimationTiming {
    float idleCycle = 1.2f;
    float walkCycle = 0.5f;
    float walkBob = 0.04f;   // how high the figure bobs each step
    float walkTilt = 5;      // degrees it rocks either way
    float attackLength = 0.4f;
    float attackBlowAt = 0.18f;
    float attackLunge = 0.09f;
    float winCycle = 0.6f;
    float winHop = 0.16f;
};

// The sprites a figure shows; walk and win may be the idle one.
struct UnitFigureSprites {
    engine::SpritePtr idle, walk, attack, win;
};

class UnitAnimations {
public:
    // The clips animate the animator's own object around its rest height restY.
    static engine::AnimatorControllerPtr Make(const UnitFigureSprites& sprites, const UnitAnimationTiming& timing,
                                              float restY);
};

}  // namespace game
