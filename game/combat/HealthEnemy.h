#pragma once
#include "game/combat/HealthController.h"

namespace game {

class LevelManager;

// The enemies' health: blows weaken as the waves go on, but never below 10 nor above the raw blow.
class HealthEnemy : public HealthController {
public:
    static constexpr float kMinBlow = 10;

    void Inject(engine::DiContainer& container) override;
    void AddDamage(float amount, float dirX, bool showDamage) override;

private:
    LevelManager* _levelManager = nullptr;
};

}  // namespace game
