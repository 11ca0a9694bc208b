// The floor selector and the floor cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LobbyFixture.h"
#include "engine/ui/Button.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/scene/FloorSO.h"
#include "engine/ui/Label.h"
#include "game/lobby/FloorPlace.h"
#include "game/lobby/FloorSelector.h"

namespace {

using lobby_testing::LobbyFixture;

// Drives the lobby's floor selector and floor cards through stored integers, direct button calls
// and pointer taps. Two stored numbers steer the tests: current_floor_id is the highest floor
// reached, chosen_floor_id the one picked. A test that needs them stores them before OpenLobby, so
// that the lobby opens with them in place. The card tests then tap the selector to bring up the
// Floors screen and work on the list from Cards.
class Floors : public LobbyFixture {};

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

TEST_F(Floors, AFloorSetBeyondTheHighestStepsDownToIt) {
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    // SetFloor takes 5 although nothing is stored and the highest floor is 1. The next step down
    // therefore lands on 1, not on 4.
    selector.SetFloor(5);
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 5");
    selector.PressButtonFloorDown();
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 1");
}

TEST_F(Floors, AStoredHighestFloorLetsTheSelectorClimbToItAndNoFurther) {
    StoreInt("current_floor_id", 3);
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    // Floor 3 is two steps above floor 1, so the last two of the four presses run into the limit,
    // both on the way up and on the way down.
    for (int i = 0; i < 4; ++i) selector.PressButtonFloorUp();
    EXPECT_EQ(selector.SelectedFloor, 3);
    for (int i = 0; i < 4; ++i) selector.PressButtonFloorDown();
    EXPECT_EQ(selector.SelectedFloor, 1);
}

TEST_F(Floors, AStoredHighestFloorShowsTheArrowsAndEachStepIsKept) {
    StoreInt("current_floor_id", 3);
    OpenLobby();
    game::FloorSelector& selector = Find<game::FloorSelector>();
    EXPECT_TRUE(selector._Vis->activeSelf()) << "there are floors to step to";
    selector.PressButtonFloorUp();
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt("chosen_floor_id", 0), 2);
    EXPECT_EQ(selector._TextFloor->text, "FLOOR 2");
    // Floors() counts from zero, so floor 2 is entry 1.
    EXPECT_EQ(selector._TextFloorName->text, content->defs().Floors()[1]->FloorName);
}

TEST_F(Floors, TheChosenFloorIsShownAgainWhenTheLobbyOpensLater) {
    StoreInt("current_floor_id", 4);
    StoreInt("chosen_floor_id", 3);
    OpenLobby();
    EXPECT_EQ(Find<game::FloorSelector>()._TextFloor->text, "FLOOR 3");
    EXPECT_EQ(Find<game::FloorSelector>().SelectedFloor, 3);
}

std::vector<game::FloorPlace*> Cards(engine::Engine& e) {
    auto cards = e.activeScene()->FindObjectsOfType<game::FloorPlace>(true);
    // Sorted by number, so that the tests can rely on cards[n] being floor n + 1.
    std::sort(cards.begin(), cards.end(),
              [](const game::FloorPlace* a, const game::FloorPlace* b) { return a->FloorNumber() < b->FloorNumber(); });
    return cards;
}

TEST_F(Floors, CardsUpToTheHighestFloorAreOpenAndTheOthersSayWhatOpensThem) {
    StoreInt("current_floor_id", 2);
    OpenLobby();
    TapOn(Find<game::FloorSelector>());
    EXPECT_TRUE(Shown("Floors"));
    auto cards = Cards(e);
    ASSERT_EQ(cards.size(), content->defs().Floors().size());
    // cards[7] is read further down, so a shorter list has to end the test here.
    ASSERT_GE(cards.size(), 8u) << "a climb of eight floors at least";
    for (game::FloorPlace* card : cards) {
        bool open = card->FloorNumber() <= 2;
        EXPECT_EQ(card->IsAvailable(), open) << card->FloorNumber();
        EXPECT_EQ(card->_Lock->activeSelf(), !open) << card->FloorNumber();
        EXPECT_EQ(card->GetComponent<engine::Button>()->interactable, open) << card->FloorNumber();
    }
    EXPECT_TRUE(cards[0]->IsChosen()) << "nothing chosen yet: the first floor";
    // Both texts fit five waves to a floor: floor 3 opens at 5 * (3 - 1) + 1 = 11, floor 8 at 5 *
    // (8 - 1) + 1 = 36.
    EXPECT_EQ(cards[2]->_TextLock->text, "Reach wave 11");
    EXPECT_EQ(cards[7]->_TextLock->text, "Reach wave 36");
}

TEST_F(Floors, TappingAnOpenCardChoosesItAndALockedCardDoesNothing) {
    StoreInt("current_floor_id", 2);
    OpenLobby();
    TapOn(Find<game::FloorSelector>());
    auto cards = Cards(e);
    TapOn(*cards[2]);
    EXPECT_TRUE(Shown("Floors")) << "a locked floor does nothing";
    // The 0 is the default passed in: the tap on the locked card left no choice behind.
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt("chosen_floor_id", 0), 0);
    TapOn(*cards[1]);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(game::EncryptedPrefs::GetEncryptedInt("chosen_floor_id", 0), 2);
    EXPECT_EQ(Find<game::FloorSelector>()._TextFloor->text, "FLOOR 2");
    EXPECT_TRUE(cards[1]->IsChosen());
    EXPECT_FALSE(cards[0]->IsChosen());
}

}  // namespace
