#include "game/economy/BalanceManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace game {

namespace {

static_assert(std::is_same_v<decltype(std::pow(1.0f, 1.0f)), float>, "curves must stay single precision");

// max(k, 0) of k = value - offset, without overflowing at the bottom of the int range.
int64_t Steps(int value, int offset) {
    return std::max<int64_t>(int64_t{value} - offset, 0);
}

float Power(float base, int64_t exponent) {
    return std::pow(base, static_cast<float>(exponent));
}

// n^exponent + (base + increment * n), the bracket summed as integers then made float.
float PolynomialGrowth(int64_t n, float exponent, int base, int increment) {
    return std::pow(static_cast<float>(n), exponent) + static_cast<float>(base + increment * n);
}

}  // namespace

int BalanceManager::CalculateAddGearsCost(int waveCount) {
    return Round(Power(_AddGearsCostCoeficient, Steps(waveCount, 1)));
}

int BalanceManager::CalculateRewardDirtyMoneyForEnemy(int waveCount) {
    return Round(Power(_DirtMoneyRewardCoeficient, Steps(waveCount, 0)));
}

int BalanceManager::CalculateUnitsUpgradeCost(int level, int baseCost) {
    return Round(
        PolynomialGrowth(Steps(level, 1), _UpgradeUnitsExponent, baseCost, _UpgradeUnitsLinearIncrement));
}

int BalanceManager::CalculateUnitBasePower(int level, float basePower) {
    return Round(Power(_PlayerPowerCoeficient, Steps(level, 1)) * basePower);
}

float BalanceManager::CalculateUnitBaseAttackSpeed(int level, float baseSpeed) {
    return Power(_PlayerAttackSpeedCoeficient, Steps(level, 1)) * baseSpeed;
}

float BalanceManager::CalculateUnitBaseDamageResist(int level, float baseSpeed) {
    return Power(_PlayerDamageResistCoeficient, Steps(level, 1)) * baseSpeed;
}

float BalanceManager::CalculateAddPowerAccordingUnitsCount(int count, float power) {
    return Power(_PlayerAddPowerAccordingUnitsCount, Steps(count, 1)) * power;
}

float BalanceManager::CalculateAddPowerAccordingWaveCount(int count, float power) {
    return Power(_EnemyAddPowerAccordingWavesCount, Steps(count, 0)) * power;
}

int BalanceManager::CalculateGoldCoinsRewardForWave(int wave, int baseReward) {
    return Round(PolynomialGrowth(Steps(wave, 1), _Wave_GoldCoins_RewardExponent, baseReward,
                                  _Wave_GoldCoins_RewardLinearIncrement));
}

int BalanceManager::CalculateDiamonsRewardForWave(int wave, int baseReward) {
    return Round(PolynomialGrowth(Steps(wave, 1), _Wave_Diamonds_RewardExponent, baseReward,
                                  _Wave_Diamonds_RewardLinearIncrement));
}

float BalanceManager::CalculateEnemyDamageDecreaseAccordingWaveCount(int waveCount, float damage) {
    return damage / Power(_EnemyDecreaseDamageAccordingWavesCount, Steps(waveCount, 0));
}

int32_t BalanceManager::Round(float f) {
    const double value = f;  // exact widening, so value + 0.5 below cannot round up a x.4999999
    if (std::isnan(value)) {
        return 0;
    }
    double rounded = std::floor(value + 0.5);
    // Only an exact half can land on an odd number here; it goes to its even neighbour. The remainder is
    // worked out for those alone: this runs for every unit's sorting order every frame.
    if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= 1.0;
    }
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(rounded, kMin, kMax));
}

}  // namespace game
