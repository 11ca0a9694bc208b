#pragma once
#include "game/combat/Weapon.h"

namespace game {

// A fast straight shot: flies along the line to where its target stood and stops at the first opposing
// unit it touches, aimed at or not; gone after a little over a second either way.
class WeaponBullet : public Weapon {
public:
    static constexpr float kSpeed = 15;
    static constexpr float kHitRadius = 0.2f;
    static constexpr float kLifeTime = 1;

    void Attack(const WeaponAttackInfo& attackInfo) override;

protected:
    void Update() override;

};

}  // namespace game
