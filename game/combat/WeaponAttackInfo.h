#pragma once
#include "engine/core/Math.h"

namespace game {

class UnitBase;

// What a launcher tells its weapon.
struct WeaponAttackInfo {
    UnitBase* Sender = nullptr;
    UnitBase* Target = nullptr;    // may be none for an arcing throw
    float Direction = 1;           // the sender's facing; the side each hit's number jumps to
    float Damage = 0;              // raw damage of each hit
    engine::Vec3 TargetPosition;   // where the target stood at launch, or the point aimed at
};

}  // namespace game
