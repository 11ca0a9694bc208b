#pragma once
namespace game {

// The meta currencies: GoldCoins are paper clips, Diamonds are coffee points.
enum class MoneyType { GoldCoins = 0, Diamonds = 1, GoldenBriefcase = 2 };

}  // namespace game
