// The lobby bot reaches a card that sticks out just past the employee list's edge: its scroll must be a drag,
// not a short press that the list takes for a tap on the card under the finger.
#include <gtest/gtest.h>

#include <string>

#include "LobbyFixture.h"
#include "game/app/LobbyBot.h"

namespace {

using lobby_testing::LobbyFixture;

class LobbyBotList : public LobbyFixture, public ::testing::WithParamInterface<float> {
protected:
    // How far the card's upper edge stands above the edge the bot keeps clear at the list's top.
    float PastTheEdge(game::EmployerPlace& card) {
        engine::Rect view = EmployeeList().GetComponent<engine::RectTransform>()->CanvasRect();
        engine::Rect r = card.GetComponent<engine::RectTransform>()->CanvasRect();
        return view.y + game::LobbyBot::kMargin - r.y;
    }
    // Scrolls the list until the card sticks out that far.
    void PutCardPastTheEdge(game::EmployerPlace& card, float past) {
        engine::ScrollRect& list = EmployeeList();
        for (int i = 0; i < 4; ++i) {
            list.SetOffset(list.offset() + (past - PastTheEdge(card)));
            e.RunFrames(2);  // the rectangles follow the offset at the next layout
        }
    }
};

TEST_P(LobbyBotList, PicksTheStrongestEmployeeWhoseCardIsJustOutOfView) {
    // Hired and the strongest, so the bot puts it into the first squad place.
    StoreInt(std::string(game::EmployerPlace::kBoughtKeyPrefix) + "Team Lead", 1);
    OpenLobby();
    game::LobbyBot bot(e, nullptr, false);
    ASSERT_TRUE(bot.Attach());
    auto botMoves = [&bot] { bot.BeforeInput(); };
    e.SetBeforeInputHook(botMoves);
    game::EmployerPlace& card = Card("Team Lead");
    bool placed = false;
    for (int frame = 0; frame < 600 && !bot.Done(); ++frame) {
        e.Step();
        if (!placed && Slot(1).IsWaitingForPick() && Shown("Employers")) {
            e.SetBeforeInputHook({});  // the bot holds still while the list is placed
            PutCardPastTheEdge(card, GetParam());
            e.SetBeforeInputHook(botMoves);
            ASSERT_NEAR(PastTheEdge(card), GetParam(), 1.0f);
            placed = true;
        }
    }
    e.SetBeforeInputHook({});
    EXPECT_TRUE(placed) << "the bot never opened the list for the first squad place";
    EXPECT_TRUE(bot.Done()) << "the bot was still busy after 600 frames";
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Team Lead"));
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyBotList, ::testing::Values(1.0f, 6.0f, 30.0f, 47.0f, 120.0f));

}  // namespace
