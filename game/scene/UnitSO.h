/*
 * Gives unit definitions their fighting numbers, with defaults that stand until something else is
 * assigned.
 */
#pragma once
#include "game/scene/GameItemSO.h"

namespace game {

// A fighting unit.
struct UnitSO : GameItemSO {
    float AttackRange = 2;
    float AttackSpeed = 1;
    float Power = 20;
    float DamageResist = 1;
    float Speed = 0.8f;
    engine::SpritePtr UnitAttackType;
};

}  // namespace game
