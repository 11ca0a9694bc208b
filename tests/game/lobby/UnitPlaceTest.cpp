// Squad slots: their figures, the stored choice, and the replace flow through the employers screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "LobbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/lobby/UnitLobby.h"
#include "game/lobby/SquadPickBanner.h"
#include "engine/ui/Label.h"

namespace {

using lobby_testing::LobbyFixture;

// Checks the squad slots from the index rule up to the whole replace flow. A slot keeps its
// employee as a figure index under selected_unit_ and its number; a pick also stores the name
// under unit_name_place_. A replace request makes the slot wait, opens the employers screen, and
// ends with a picked card, a change of tab or the banner's Cancel. SquadSlot supplies the helpers
// that press, pick and read figures for the tests built on it.
struct ClampCase {
    int index, count, expected;
};
// A failure then reads like "9 of 4".
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.index << " of " << c.count; }

class ClampIndex : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampIndex, StaysInsideTheFigures) {
    EXPECT_EQ(game::UnitPlace::ClampIndex(GetParam().index, GetParam().count), GetParam().expected);
}

// An index past the end gives the last one, so 9 of 4 becomes 3, and a negative index gives 0. A
// count of 0 or less has no valid index, yet the result is 0 there too, so a 0 does not prove that
// a figure exists.
INSTANTIATE_TEST_SUITE_P(Lobby, ClampIndex,
                         ::testing::Values(ClampCase{9, 4, 3}, ClampCase{-1, 4, 0}, ClampCase{2, 4, 2},
                                           ClampCase{4, 4, 3}, ClampCase{0, 0, 0}, ClampCase{3, -2, 0},
                                           ClampCase{0, 1, 0}));

class SquadSlot : public LobbyFixture {
protected:
    // Returns a reference, so a missing button is reported by an exception, which GoogleTest
    // counts as a failure of the running test.
    game::UnitReplaceButton& Replace(int id) {
        for (auto* replace : e.activeScene()->FindObjectsOfType<game::UnitReplaceButton>(true))
            if (replace->PlaceID() == id) return *replace;
        throw std::logic_error("no replace button");
    }
    // The card's picture: a tap there selects the card rather than pressing its buttons.
    void PickCard(const std::string& name) {
        game::EmployerPlace& card = Card(name);
        auto& scroll = EmployeeList();
        // Brings the card near the top of the list, 20 units below its edge, so that the pointer
        // can reach it. The step that follows lets the layout catch up before the tap point is
        // worked out.
        scroll.SetOffset(card.GetComponent<engine::RectTransform>()->anchoredPosition().y - 20);
        e.Step();
        // Counted from the card's middle, this point lies 100 units in from the left edge: for a
        // card 600 wide, 100 - 300 = -200.
        TapOn(card, {100 - card.GetComponent<engine::RectTransform>()->size.x / 2, 0});
    }
    // Gives the position among all the slot's figures, hidden ones included, so it compares
    // directly with the stored index. The result is -1 when none is shown. A second visible figure
    // fails the expectation, and the later one is returned.
    int ShownFigure(game::UnitPlace& slot) {
        auto figures = slot.gameObject().GetComponentsInChildren<game::UnitLobby>(true);
        int shown = -1;
        for (std::size_t i = 0; i < figures.size(); ++i)
            if (figures[i]->gameObject().activeSelf()) {
                EXPECT_EQ(shown, -1) << "one figure at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

struct StoredFigureCase {
    const char* name;
    int stored, shown;
};
void PrintTo(const StoredFigureCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because SquadSlot is already a test class;
// TestWithParam would bring in a second Test base.
class StoredFigure : public SquadSlot, public ::testing::WithParamInterface<StoredFigureCase> {};

TEST_P(StoredFigure, IsLimitedToTheSlotsFigures) {
    StoreInt("selected_unit_2", GetParam().stored);
    OpenLobby();
    EXPECT_EQ(ShownFigure(Slot(2)), GetParam().shown);
    // Figures and employees stand in the same order, so one index serves for both.
    EXPECT_EQ(Slot(2).ActiveUnit(), content->defs().Employees()[static_cast<std::size_t>(GetParam().shown)]);
}

// 12 is cut to 8, the last figure, and -1 is raised to 0; 2 lies in range and stays.
INSTANTIATE_TEST_SUITE_P(Lobby, StoredFigure,
                         ::testing::Values(StoredFigureCase{"BeyondTheLast", 12, 8}, StoredFigureCase{"Negative", -1, 0},
                                           StoredFigureCase{"Third", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadSlot, OpeningTheLobbyStoresNothing) {
    StoreInt("selected_unit_1", 1);
    OpenLobby();
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Clerk"));
    // The "-" stands for no stored name. The slot found the clerk from its index alone and did not
    // write the name back.
    EXPECT_EQ(StoredString("unit_name_place_1"), "-");
    EXPECT_EQ(StoredString("unit_name_place_2"), "-");
}

TEST_F(SquadSlot, ReplacingPicksTheNextCardAndReturnsToPlay) {
    OpenLobby();
    TapOn(*Replace(1).GetComponent<engine::Button>());
    EXPECT_TRUE(Shown("Employers"));
    EXPECT_TRUE(Slot(1).IsWaitingForPick());
    PickCard("Clerk");
    EXPECT_TRUE(Shown("Play"));
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Clerk"));
    EXPECT_EQ(ShownFigure(Slot(1)), 1);
    EXPECT_EQ(StoredInt("selected_unit_1"), 1);
    EXPECT_EQ(StoredString("unit_name_place_1"), "Clerk");
    EXPECT_EQ(Slot(2).ActiveUnit(), &Employee("Intern")) << "only the slot that asked takes the pick";
    EXPECT_FALSE(Slot(1).IsWaitingForPick());
    int replaced = 0;
    // Counts the sound in the silent backend's records: one pick must play it once, however many
    // slots the lobby has.
    for (const engine::AudioRecord& r : e.audio().silentBackend()->records)
        replaced += r.clipName == "Sound_ReplaceUnit";
    EXPECT_EQ(replaced, 1);
}

TEST_F(SquadSlot, LeavingByAnotherTabCancelsTheRequest) {
    OpenLobby();
    TapOn(*Replace(2).GetComponent<engine::Button>());
    // Going to another tab withdraws the request. If it stayed open, the clerk picked further down
    // would land in slot 2.
    TapOn(Tab("Play"));
    EXPECT_FALSE(Slot(2).IsWaitingForPick());
    // Back through the lobby's own employers button: a pick there changes no slot.
    engine::GameObject* change = Screen("Play")._Vis->FindChild("ChangeEmployer");
    ASSERT_NE(change, nullptr);
    TapOn(*change->GetComponent<engine::Button>());
    EXPECT_TRUE(Shown("Employers"));
    PickCard("Clerk");
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Intern"));
    EXPECT_EQ(Slot(2).ActiveUnit(), &Employee("Intern"));
    EXPECT_EQ(StoredString("unit_name_place_2"), "-");
}

TEST_F(SquadSlot, PickingAnEmployeeWithoutAFigureSelectsTheFirstFigure) {
    // Begins on figure 2, so that falling back to figure 0 shows as a change.
    StoreInt("selected_unit_1", 2);
    OpenLobby();
    // A unit made on the spot matches no figure in the slot. It has no card to tap either, so the
    // pick is sent straight through the event.
    game::PlayerUnitSO stranger;
    stranger.ItemName = "Stranger";
    Slot(1).PressButtonChangeUnit();
    manager().OnChangeUnitEvent.Invoke(&stranger);
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Intern"));
    EXPECT_EQ(StoredInt("selected_unit_1"), 0);
    // The stored name is that of the figure now shown, not that of the unit picked.
    EXPECT_EQ(StoredString("unit_name_place_1"), "Intern");
}

TEST_F(SquadSlot, AReplaceRequestListensOnceHoweverOftenItIsPressed) {
    OpenLobby();
    std::size_t before = manager().OnChangeUnitEvent.ListenerCount();
    Slot(1).PressButtonChangeUnit();
    Slot(1).PressButtonChangeUnit();
    // Measured against the count before, as the event may have other listeners. A second listener
    // from the same slot would handle one pick twice.
    EXPECT_EQ(manager().OnChangeUnitEvent.ListenerCount(), before + 1);
}

TEST(UnitLobbySorting, LowerFiguresDrawOverHigherOnes) {
    game::UnitLobby figure;
    // It takes both halves to pin the rounding: always rounding up would give 13 here, always
    // rounding down 37 on the next line.
    EXPECT_EQ(figure.SortingOrderAt(0.125f), -12);  // 12.5 rounds to the even 12
    EXPECT_EQ(figure.SortingOrderAt(0.375f), -38);  // 37.5 rounds to the even 38
    // The order is the height times 100, rounded and negated, so -0.45 gives 45 and is drawn over
    // the 0 of height 0.
    EXPECT_GT(figure.SortingOrderAt(-0.45f), figure.SortingOrderAt(0.0f));
}

TEST_F(SquadSlot, FiguresTakeTheirDrawingOrderFromTheirHeight) {
    OpenLobby();
    e.Step();
    auto figures = Slot(1).gameObject().GetComponentsInChildren<game::UnitLobby>();
    ASSERT_FALSE(figures.empty());
    auto* side = figures.front()->GetComponent<engine::SpriteRenderer>();
    auto* front =
        Slot(2).gameObject().GetComponentsInChildren<game::UnitLobby>().front()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(side->sortingOrder, figures.front()->SortingOrderAt(figures.front()->transform().position().y));
    EXPECT_GT(front->sortingOrder, side->sortingOrder) << "the middle slot stands lower, in front";
}

}  // namespace

namespace {

// Slot 1 waiting for a pick: the list says so, a hired employee upgraded and standing in no slot is taken,
// and Cancel leaves the squad as it was.
TEST_F(SquadSlot, TheListSaysWhichPlaceAPickFillsAndAHiredUpgradedEmployeeFillsIt) {
    StoreInt(std::string(game::EmployerPlace::kLevelKeyPrefix) + "Clerk", 2);
    // Slots 1 and 3 are put on figure 0, the intern, so the clerk does not stand in either of them
    // before the pick.
    StoreInt("selected_unit_1", 0);
    StoreInt("selected_unit_3", 0);
    OpenLobby();
    auto& banner = Find<game::SquadPickBanner>();
    e.Step();
    EXPECT_FALSE(banner._Vis->activeSelf());
    TapOn(*Replace(1).GetComponent<engine::Button>());
    ASSERT_TRUE(banner._Vis->activeInHierarchy());
    std::string line = banner._TextLine->text;
    std::replace(line.begin(), line.end(), '\n', ' ');  // however its box broke it
    EXPECT_EQ(line, game::SquadPickBanner::LineFor(1));
    PickCard("Clerk");
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Clerk"));
    e.Step();
    EXPECT_FALSE(banner._Vis->activeInHierarchy()) << "done: the banner goes";
    // The screen is opened by the event and not by a replace button, so no slot is waiting and the
    // banner must stay hidden.
    manager().OnChangeScreenEvent.Invoke("Employers");
    e.Step();
    EXPECT_FALSE(banner._Vis->activeInHierarchy()) << "and stays away on the next visit";
    manager().OnChangeScreenEvent.Invoke("Play");
    e.Step();

    // This request starts with the clerk already in slot 1, so a cancel that reset or emptied the
    // slot would be noticed.
    TapOn(*Replace(1).GetComponent<engine::Button>());
    ASSERT_TRUE(banner._Vis->activeInHierarchy());
    banner.PressButtonCancel();
    e.Step();
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Slot(1).IsWaitingForPick());
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Clerk")) << "cancelled: nothing changed";
}

}  // namespace
