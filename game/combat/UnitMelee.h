#pragma once
#include "game/combat/UnitBase.h"

namespace game {

// Strikes its target directly, if it is still within reach at the moment of the blow.
class UnitMelee : public UnitBase {
protected:
    void PerformAttack() override;
};

}  // namespace game
