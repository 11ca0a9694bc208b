/*
 * Pairs a currency with an amount; the default is zero GoldCoins.
 */
#pragma once
#include "game/scene/MoneyType.h"

namespace game {

struct LevelReward {
    game::MoneyType MoneyType = MoneyType::GoldCoins;
    int Amount = 0;
};

}  // namespace game
