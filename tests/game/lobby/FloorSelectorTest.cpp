// The floor selector and the floor cards.
#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "engine/ui/Label.h"
#include "game/lobby/FloorPlace.h"
#include "game/lobby/FloorSelector.h"

namespace {

using lobby_testing::LobbyFixture;

class Floors : public LobbyFixture {};

// With no stored highest floor the range is just floor 1, so a step either way is ignored. The
// handlers are called directly because the selector's visible part is hidden.
TEST_F(Floors, WithNothingStoredTheSelectorStaysOnFloorOne) {
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 1");
    EXPECT_FALSE(selector._Vis->activeSelf()) << "no other floor to step to";
    selector.PressButtonFloorUp();
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 1");
    selector.PressButtonFloorDown();
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 1");
}

// SetFloor accepts a floor above the highest one without limiting it. The next step down then
// lands on the highest floor, 1, and not on 4.
TEST_F(Floors, AFloorSetBeyondTheHighestStepsDownToIt) {
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    selector.SetFloor(5);
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 5");
    selector.PressButtonFloorDown();
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 1");
}

TEST_F(Floors, AStoredHighestFloorLetsTheSelectorClimbToItAndNoFurther) {
    StoreInt("current_floor_id", 3);
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    // Four presses are more than the two steps between floors 1 and 3, so the extra ones show that
    // the selector stops at each end and does not wrap around.
    for (int i = 0; i < 4; ++i) selector.PressButtonFloorUp();
    EXPECT_EQ(selector.SelectedFloor, 3);
    for (int i = 0; i < 4; ++i) selector.PressButtonFloorDown();
    EXPECT_EQ(selector.SelectedFloor, 1);
}

TEST_F(Floors, TheSelectorOpensTheFloorsScreenWhereEveryCardIsLocked) {
    OpenLobby();
    TapOn(Find<game::FloorSelector>());
    EXPECT_TRUE(Shown("Floors"));
    // The expected number of cards comes from the content's own floor list, so adding a floor
    // there needs no change here.
    auto cards = e.activeScene()->FindObjectsOfType<game::FloorPlace>(true);
    EXPECT_EQ(cards.size(), content->defs().Floors().size());
    for (game::FloorPlace* card : cards) {
        EXPECT_TRUE(card->_Lock->activeSelf());
        EXPECT_FALSE(card->GetComponent<engine::Button>()->interactable);
        EXPECT_FALSE(card->IsAvailable());
    }
    TapOn(*cards.front());
    EXPECT_TRUE(Shown("Floors")) << "a locked floor does nothing";
}

}  // namespace
