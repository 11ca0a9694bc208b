#pragma once
#include "game/combat/Weapon.h"

namespace game {

struct WeaponSO;

// An arcing throw that hits its target on landing and then throws a further weapon at each opposing unit
// within reach among the first five units on the lane, plus one at a random spot nearby for each of the
// five that the lane is short of.
class WeaponThrowableMulti : public Weapon {
public:
    static constexpr float kJumpPower = 1.2f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kSplitReach = 2;
    static constexpr int kSplitLooks = 5;
    static constexpr float kRandomThrowReach = 1.2f;

    const WeaponSO* _AdditionalWeapon = nullptr;  // must be an arcing throw: some of its throws have no target

    void Inject(engine::DiContainer& container) override;
    void Attack(const WeaponAttackInfo& attackInfo) override;

protected:
    void Land();
    void Split();
    void Launch(UnitBase* target, engine::Vec3 targetPosition);

private:
    engine::DiContainer* _diContainer = nullptr;
};

}  // namespace game
