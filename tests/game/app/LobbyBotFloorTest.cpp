// The lobby bot's floor: the highest reached, one lower after a battle lost within its floor's first waves.
#include <gtest/gtest.h>

#include "game/app/LobbyBot.h"

namespace {

TEST(LobbyBotFloor, ClimbsFromTheHighestFloorAndStepsBackAfterAShortBattle) {
    struct Case {
        int reached, lastFloor, lastWaves, chosen;
    };
    const Case cases[] = {
        {1, 0, 0, 1},    // no battle yet
        {3, 1, 13, 3},   // a first battle that reached floor 3
        {3, 3, 11, 2},   // lost in floor 3's first wave
        {3, 3, 13, 2},   // ... or in its third
        {4, 3, 14, 4},   // its fourth wave counts as a real try
        {5, 3, 21, 5},   // a climb from floor 3 to 5
        {2, 1, 2, 2},    // the first floor has none below it
        {4, 2, 6, 1},    // floor 2's first wave
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::LobbyBot::ChooseFloor(c.reached, {c.lastFloor, c.lastWaves}), c.chosen)
            << "reached " << c.reached << ", last on floor " << c.lastFloor << " to wave " << c.lastWaves;
}

}  // namespace
