/*
 * Checks the game's rounding and its growth curves against fixed numbers. Rounding comes first
 * because the whole-number curves depend on it. The curves are then compared entry by entry
 * through ExpectSequence, which takes a function of one argument, so a base value is bound in a
 * lambda. The last tests go to the ends of the input range, where counts below the start must
 * leave the base alone and huge ones must stop at the largest int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/economy/BalanceManager.h"

namespace {

using game::BalanceManager;

// Used by both rounding tests. The expected value is an int32_t, so the limits of that type can be
// written exactly.
struct RoundCase {
    float input;
    int32_t expected;
};

// An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would
// give 3 and 4.
TEST(BalanceManagerTest, RoundSendsExactHalvesToEven) {
    // The values next to a half catch rounding done by adding 0.5: in float, 0.49999997 + 0.5
    // already becomes 1. 8388607.5 is the largest float that still has a fraction. 16777217 has no
    // float of its own, so the literal is already 16777216 when it arrives.
    const RoundCase kCases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {0.5f, 0},
        {1.5f, 2},
        {-0.5f, 0},
        {-2.5f, -2},
        {-3.5f, -4},
        {1.4999999f, 1},
        {-1.4999999f, -1},
        {0.49999997f, 0},
        {2.5000002f, 3},
        {-2.5000002f, -3},
        {2.4f, 2},
        {2.6f, 3},
        {-2.4f, -2},
        {-2.6f, -3},
        {0.0f, 0},
        {-0.0f, 0},
        {8388607.5f, 8388608},
        {8388606.5f, 8388606},
        {16777217.0f, 16777216},
    };
    for (const RoundCase& c : kCases) {
        EXPECT_EQ(BalanceManager::Round(c.input), c.expected) << "input " << c.input;
    }
}

// Converting a float outside the range of int is undefined in C++, so the limits have to be
// applied before the conversion. 2147483648 is one above the largest int and must come down to it,
// while -2147483648 is exactly the smallest.
TEST(BalanceManagerTest, RoundSaturatesAndMapsNanToZero) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const RoundCase kCases[] = {
        {3e9f, kMax},
        {-3e9f, kMin},
        {2147483648.0f, kMax},
        {-2147483648.0f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const RoundCase& c : kCases) {
        EXPECT_EQ(BalanceManager::Round(c.input), c.expected) << "input " << c.input;
    }
}

// Checks f(first), f(first + 1), ... against expected.
template <typename F>
void ExpectSequence(const char* name, int first, const std::vector<int>& expected, F f) {
    // Entry i belongs to argument first + i: a list of eight that starts at -2 ends at 5.
    for (size_t i = 0; i < expected.size(); ++i) {
        int arg = first + static_cast<int>(i);
        EXPECT_EQ(f(arg), expected[i]) << name << "(" << arg << ")";
    }
}

// The cost stays at 1 through wave 5, first reaches 2 at wave 6, and is 16 by wave 30.
TEST(BalanceManagerTest, AddGearsCostForWaves0To30) {
    ExpectSequence("CalculateAddGearsCost", 0, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2,  2,  3,  3,  3,  3, 4,
                                                4, 5, 5, 6, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 16},
                   BalanceManager::CalculateAddGearsCost);
}

// Level 1 costs the base price itself, here 100, and growth starts with level 2.
TEST(BalanceManagerTest, UnitsUpgradeCostForLevels1To10) {
    ExpectSequence("CalculateUnitsUpgradeCost", 1, {100, 116, 132, 149, 166, 183, 200, 218, 235, 252},
                   [](int level) { return BalanceManager::CalculateUnitsUpgradeCost(level, 100); });
}

TEST(BalanceManagerTest, UnitBasePowerForLevels1To10) {
    ExpectSequence("CalculateUnitBasePower", 1, {10, 11, 12, 13, 15, 16, 18, 19, 21, 24},
                   [](int level) { return BalanceManager::CalculateUnitBasePower(level, 10.0f); });
    // At level 1 there is no growth, so these two show the rounding alone, with halves going to
    // the even number.
    EXPECT_EQ(BalanceManager::CalculateUnitBasePower(1, 2.5f), 2);
    EXPECT_EQ(BalanceManager::CalculateUnitBasePower(1, 3.5f), 4);
}

// Wave 1 pays exactly the base of 50, so the curve counts its steps from wave 1 and not from 0.
TEST(BalanceManagerTest, GoldCoinsRewardForWaves1To10) {
    ExpectSequence("CalculateGoldCoinsRewardForWave", 1, {50, 56, 63, 71, 79, 88, 98, 107, 118, 129},
                   [](int wave) { return BalanceManager::CalculateGoldCoinsRewardForWave(wave, 50); });
}

TEST(BalanceManagerTest, DiamondsRewardForWaves1To10) {
    ExpectSequence("CalculateDiamonsRewardForWave", 1, {5, 7, 9, 11, 14, 16, 18, 21, 23, 25},
                   [](int wave) { return BalanceManager::CalculateDiamonsRewardForWave(wave, 5); });
}

// Waves below zero pay the same 1 as wave 0. Wave 4 still pays 1, since 1.1⁴ = 1.46 rounds down.
TEST(BalanceManagerTest, DirtyMoneyRewardCountsFromWaveZero) {
    // Wave 5 is the first 2 (1.1^5 = 1.61); a curve counting from wave 1 would reach it only at 6.
    ExpectSequence("CalculateRewardDirtyMoneyForEnemy", -2, {1, 1, 1, 1, 1, 1, 1, 2},
                   BalanceManager::CalculateRewardDirtyMoneyForEnemy);
    EXPECT_EQ(BalanceManager::CalculateRewardDirtyMoneyForEnemy(10), 3);  // 1.1^10 = 2.594
}

TEST(BalanceManagerTest, FloatCurves) {
    // Level 10 is nine steps above level 1, and 1.1⁹ = 2.358.
    EXPECT_NEAR(BalanceManager::CalculateUnitBaseAttackSpeed(10, 1.0f), 2.358f, 0.001f);
    EXPECT_NEAR(BalanceManager::CalculateUnitBaseDamageResist(10, 1.0f), 2.358f, 0.001f);
    // The two curves start at different counts. Three units are two steps, 10 × 1.4² = 19.6, and
    // wave 2 is also two steps, 10 × 1.09² = 11.881, because waves count from 0.
    EXPECT_NEAR(BalanceManager::CalculateAddPowerAccordingUnitsCount(3, 10.0f), 19.6f, 0.001f);
    EXPECT_NEAR(BalanceManager::CalculateAddPowerAccordingWaveCount(2, 10.0f), 11.881f, 0.001f);
    EXPECT_NEAR(BalanceManager::CalculateEnemyDamageDecreaseAccordingWaveCount(20, 100.0f), 67.3f, 0.05f);
}

TEST(BalanceManagerTest, CountsBelowTheStartLeaveTheBaseUnchanged) {
    // The smallest int is included because subtracting 1 from it would overflow. The floats are
    // compared exactly, which works because the base must come back untouched.
    const int kCounts[] = {1, 0, -3, std::numeric_limits<int>::min()};
    for (int count : kCounts) {
        EXPECT_EQ(BalanceManager::CalculateUnitBaseAttackSpeed(count, 1.75f), 1.75f) << count;
        EXPECT_EQ(BalanceManager::CalculateUnitBaseDamageResist(count, 1.75f), 1.75f) << count;
        EXPECT_EQ(BalanceManager::CalculateAddPowerAccordingUnitsCount(count, 1.75f), 1.75f) << count;
        EXPECT_EQ(BalanceManager::CalculateUnitBasePower(count, 7.0f), 7) << count;
        EXPECT_EQ(BalanceManager::CalculateUnitsUpgradeCost(count, 100), 100) << count;
        EXPECT_EQ(BalanceManager::CalculateGoldCoinsRewardForWave(count, 50), 50) << count;
        EXPECT_EQ(BalanceManager::CalculateDiamonsRewardForWave(count, 5), 5) << count;
        EXPECT_EQ(BalanceManager::CalculateAddGearsCost(count), 1) << count;
    }
    // These curves count from wave 0, so 1 is left out of the list: at wave 1 they have already
    // moved away from the base.
    for (int count : {0, -3, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(BalanceManager::CalculateAddPowerAccordingWaveCount(count, 1.75f), 1.75f) << count;
        EXPECT_EQ(BalanceManager::CalculateEnemyDamageDecreaseAccordingWaveCount(count, 1.75f), 1.75f)
            << count;
        EXPECT_EQ(BalanceManager::CalculateRewardDirtyMoneyForEnemy(count), 1) << count;
    }
    EXPECT_EQ(BalanceManager::CalculateAddPowerAccordingUnitsCount(0, 3.0f), 3.0f);
}

// With the largest count the growth goes far beyond any int, so the result must stop at the limit
// instead of wrapping round to a negative price or reward.
TEST(BalanceManagerTest, HugeCountsSaturateInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(BalanceManager::CalculateAddGearsCost(kMax), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BalanceManager::CalculateUnitsUpgradeCost(kMax, kMax), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BalanceManager::CalculateGoldCoinsRewardForWave(kMax, kMax),
              std::numeric_limits<int32_t>::max());
}

}  // namespace
