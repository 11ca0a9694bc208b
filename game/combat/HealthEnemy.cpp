/*
 * Adjusts each blow for the current wave before the base class applies resistance, feedback and
 * death.
 */
#include "game/combat/HealthEnemy.h"

#include <algorithm>

#include "engine/core/DiContainer.h"
#include "game/economy/BalanceManager.h"
#include "game/level/LevelManager.h"
#include "game/level/WaveManager.h"

namespace game {

void HealthEnemy::Inject(engine::DiContainer& container) {
    // The base call is needed too, or the sound, number and death effect would be missing.
    HealthController::Inject(container);
    _levelManager = container.TryResolve<LevelManager>();
}

void HealthEnemy::AddDamage(float amount, float dirX, bool showDamage) {
    // Without a level or wave manager the wave counts as 0.
    int wave = _levelManager && _levelManager->WaveManager() ? _levelManager->WaveManager()->CurrentWave() : 0;
    float weakened = BalanceManager::CalculateEnemyDamageDecreaseAccordingWaveCount(wave, amount);
    // The floor is tested first, so a blow under 10 still counts as 10.
    float counted = weakened < kMinBlow ? kMinBlow : std::min(weakened, amount);
    // Resistance is applied after the floor, so a counted blow of 10 against resistance 2 takes 5.
    HealthController::AddDamage(counted, dirX, showDamage);
}

}  // namespace game
