#pragma once

#include <cstdint>

namespace game {

// Economy and combat scaling curves. All arithmetic is single precision on purpose: the tuned tables
// were made with float maths, and double would shift some rounded results by one.
class BalanceManager {
  public:
    static constexpr int _UpgradeUnitsLinearIncrement = 15;
    static constexpr float _UpgradeUnitsExponent = 1.3f;
    static constexpr int _Wave_GoldCoins_RewardLinearIncrement = 5;
    static constexpr float _Wave_GoldCoins_RewardExponent = 1.6f;
    static constexpr int _Wave_Diamonds_RewardLinearIncrement = 1;
    static constexpr float _Wave_Diamonds_RewardExponent = 1.1f;
    static constexpr float _AddGearsCostCoeficient = 1.1f;
    static constexpr float _DirtMoneyRewardCoeficient = 1.1f;
    static constexpr float _PlayerPowerCoeficient = 1.1f;
    static constexpr float _PlayerAttackSpeedCoeficient = 1.1f;
    static constexpr float _PlayerDamageResistCoeficient = 1.1f;
    static constexpr float _PlayerAddPowerAccordingUnitsCount = 1.4f;
    static constexpr float _EnemyAddPowerAccordingWavesCount = 1.09f;
    static constexpr float _EnemyDecreaseDamageAccordingWavesCount = 1.02f;

    static int CalculateAddGearsCost(int waveCount);
    static int CalculateRewardDirtyMoneyForEnemy(int waveCount);
    static int CalculateUnitsUpgradeCost(int level, int baseCost);
    static int CalculateUnitBasePower(int level, float basePower);
    static float CalculateUnitBaseAttackSpeed(int level, float baseSpeed);
    static float CalculateUnitBaseDamageResist(int level, float baseSpeed);
    static float CalculateAddPowerAccordingUnitsCount(int count, float power);
    static float CalculateAddPowerAccordingWaveCount(int count, float power);
    static int CalculateGoldCoinsRewardForWave(int wave, int baseReward);
    static int CalculateDiamonsRewardForWave(int wave, int baseReward);
    static float CalculateEnemyDamageDecreaseAccordingWaveCount(int waveCount, float damage);

    // Nearest integer, exact halves to even; saturates at the int32 range, NaN gives 0.
    static int32_t Round(float f);
};

}  // namespace game
