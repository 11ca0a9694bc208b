// The lobby as it opens and as its tabs, balances and battle load behave, in the real lobby scene.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "LobbyFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/audio/SettingsManager.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/level/GameManager.h"

namespace {

using lobby_testing::LobbyFixture;

// Opens the real lobby scene and checks what the player sees: the screen on show, the tab icons
// and marks, the tab locks, the balances and the best-waves line. Most tests store their values
// first, open the lobby, then act by tap, by event or by a direct call. TabLock runs one check
// over a table of configured and stored values. BattleLoad follows a tap on Start frame by frame,
// recording the loading slider until another scene becomes active, and then measures the wait from
// those records.
class LobbyOpening : public LobbyFixture {};

TEST_F(LobbyOpening, ShowsPlayAndRaisesOnlyThePlayTabsIcon) {
    ASSERT_TRUE(e.LoadSceneNow(game::LobbyScene::kName));  // the icons have not moved yet
    float origin[3];
    const char* names[] = {"Employers", "Play", "Floors"};
    for (int i = 0; i < 3; ++i) origin[i] = Tab(names[i])._ImageIcon->transform().localPosition().y;
    // Twenty frames at 60 a second are about 0.33 s, so the move is over when the heights are
    // read.
    e.RunFrames(20);  // the icon's move takes 0.2 s
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Employers"));
    EXPECT_FALSE(Shown("Floors"));
    for (int i = 0; i < 3; ++i) {
        float y = Tab(names[i])._ImageIcon->transform().localPosition().y;
        // Screen canvases count y downwards: raised by 50 is 50 less.
        EXPECT_NEAR(y, std::string(names[i]) == "Play" ? origin[i] - 50 : origin[i], 1e-3) << names[i];
    }
    EXPECT_FALSE(manager()._CanvasLoading->gameObject().activeSelf()) << "the loading cover is down";
}

TEST_F(LobbyOpening, AnAffordableHireMarksTheEmployersTabUntilItIsPressed) {
    // The first figure is paper clips, the second coffee points. With no clips at hand an
    // affordable upgrade cannot be what sets the mark.
    StoreBalances(0, 1000);
    OpenLobby();
    game::LobbyButton& tab = Tab("Employers");
    EXPECT_TRUE(tab._ImageNotify->gameObject().activeSelf());
    EXPECT_FALSE(Tab("Play")._ImageNotify->gameObject().activeSelf());
    TapOn(tab);
    EXPECT_FALSE(tab._ImageNotify->gameObject().activeSelf());
    EXPECT_TRUE(Shown("Employers"));
    EXPECT_FALSE(Shown("Play"));
}

TEST_F(LobbyOpening, NothingAffordableLeavesNoMark) {
    OpenLobby();
    EXPECT_FALSE(Tab("Employers")._ImageNotify->gameObject().activeSelf());
}

TEST_F(LobbyOpening, AnAffordableUpgradeMarksTheTabToo) {
    // Finds the lowest upgrade cost among the employees with no buy cost, as these are owned
    // without hiring. Zero stands for none found yet, so the first match is taken whatever it
    // costs.
    int cheapest = 0;
    for (const game::PlayerUnitSO* unit : content->defs().Employees())
        if (unit->BuyCost == 0 && (cheapest == 0 || unit->UpgradeBaseCost < cheapest)) cheapest = unit->UpgradeBaseCost;
    ASSERT_GT(cheapest, 0) << "the content owns an employee from the start";
    // Exactly the price: a balance that only just suffices must already set the mark.
    StoreBalances(cheapest, 0);
    OpenLobby();
    EXPECT_TRUE(Tab("Employers")._ImageNotify->gameObject().activeSelf());
}

TEST_F(LobbyOpening, TheEmployersScreenListsHiredEmployeesFirst) {
    StoreInt("lobby_employer_place_bought_IT Guy", 1);
    OpenLobby();
    TapOn(Tab("Employers"));
    std::vector<std::string> order;
    engine::Transform& list = Card("Intern").transform().parent()->gameObject().transform();
    for (engine::Transform* child : list.children())
        order.push_back(child->gameObject().GetComponent<game::EmployerPlace>()->UnitSO()->ItemName);
    // Hired first (the free ones and the IT Guy), then the others, each group in the content's order.
    std::vector<std::string> expected, others;
    // One pass splits the employees into two groups and keeps the content's order inside each, so
    // joining the groups gives the whole expected column.
    for (const game::PlayerUnitSO* unit : content->defs().Employees())
        (unit->BuyCost == 0 || unit->ItemName == "IT Guy" ? expected : others).push_back(unit->ItemName);
    expected.insert(expected.end(), others.begin(), others.end());
    ASSERT_EQ(expected.size(), 9u);
    // The first four are spelled out as well, so that the check does not rest only on the rule
    // that built the expected list.
    EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + 4),
              (std::vector<std::string>{"Intern", "Clerk", "IT Guy", "Manager"}));
    EXPECT_EQ(order, expected);
    // The column follows the new order.
    EXPECT_LT(Card("IT Guy").GetComponent<engine::RectTransform>()->CanvasRect().y,
              Card("Manager").GetComponent<engine::RectTransform>()->CanvasRect().y);
}

// One row of the lock table: configured goes into the tab's own flag, stored is the saved number
// or nullopt for no entry at all, and unlocked is the state that must result.
struct LockCase {
    const char* name;
    bool configured;
    std::optional<int> stored;
    bool unlocked;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in a failure,
// not its raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class TabLock : public LobbyFixture, public ::testing::WithParamInterface<LockCase> {};

TEST_P(TabLock, FollowsItsConfigurationOrAStoredOne) {
    const LockCase& c = GetParam();
    if (c.stored) StoreInt("button_unlocked_Floors", *c.stored);
    OpenLobby();
    game::LobbyButton& tab = Tab("Floors");
    // The flag is changed on the open lobby's tab, so Init is called by hand to weigh it against
    // the stored number again.
    tab._Unlocked = c.configured;
    tab.Init();
    EXPECT_EQ(tab._Vis->activeSelf(), c.unlocked);
    EXPECT_EQ(tab._Lock->activeSelf(), !c.unlocked);
    EXPECT_EQ(tab.GetComponent<engine::Button>()->interactable, c.unlocked);
}

// A configured tab stays open even with a stored 0. Without that flag only the stored 1 opens it:
// 0, 2 and no entry leave it locked.
INSTANTIATE_TEST_SUITE_P(Lobby, TabLock,
                         ::testing::Values(LockCase{"ConfiguredUnlockedNothingStored", true, std::nullopt, true},
                                           LockCase{"StoredOne", false, 1, true},
                                           LockCase{"StoredZero", false, 0, false},
                                           LockCase{"StoredTwo", false, 2, false},
                                           LockCase{"NothingStored", false, std::nullopt, false},
                                           LockCase{"ConfiguredUnlockedStoredZero", true, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LobbyOpening, UnlockingATabStoresIt) {
    OpenLobby();
    game::LobbyButton& tab = Tab("Floors");
    tab._Unlocked = false;
    tab.Init();
    // The tab must be locked at this point, or the check after UnlockButton would pass on a tab
    // that was open anyway.
    ASSERT_FALSE(tab._Vis->activeSelf());
    tab.UnlockButton();
    EXPECT_TRUE(tab._Vis->activeSelf());
    EXPECT_EQ(StoredInt("button_unlocked_Floors"), 1);
}

TEST_F(LobbyOpening, ALockedTabIgnoresATap) {
    OpenLobby();
    game::LobbyButton& tab = Tab("Floors");
    tab._Unlocked = false;
    tab.Init();
    TapOn(tab);
    EXPECT_TRUE(Shown("Play"));
    EXPECT_FALSE(Shown("Floors"));
}

TEST_F(LobbyOpening, AnUnknownScreenNameHidesEveryScreen) {
    OpenLobby();
    // Screen names are matched by case, so "play" is not "Play". The screen on show is hidden even
    // though no other takes its place.
    manager().OnChangeScreenEvent.Invoke("play");
    EXPECT_FALSE(Shown("Play"));
    EXPECT_FALSE(Shown("Employers"));
    EXPECT_FALSE(Shown("Floors"));
}

TEST_F(LobbyOpening, BalancesFollowTheStoreAtOnce) {
    StoreBalances(7, 8);
    // StoreBalances covers only clips and coffee points, so the briefcases are written under their
    // own key, before the lobby opens.
    game::EncryptedPrefs::SetEncryptedInt(game::MoneyManager::_KeyGoldenBriefcase, 9);
    OpenLobby();
    EXPECT_EQ(manager()._TextPapperClips->text, "7");
    EXPECT_EQ(manager()._TextCoffeePoints->text, "8");
    EXPECT_EQ(manager()._TextGoldenBriefcase->text, "9");
    // GoldCoins is the balance behind the clips label and Diamonds the one behind the coffee
    // label: 7 + 100 = 107 and 8 + 5 = 13. No frame is run before the labels are read, so they
    // must change within AddMoney.
    money().AddMoney(game::MoneyType::GoldCoins, 100);
    EXPECT_EQ(manager()._TextPapperClips->text, "107");
    money().AddMoney(game::MoneyType::Diamonds, 5);
    EXPECT_EQ(manager()._TextCoffeePoints->text, "13");
}

TEST_F(LobbyOpening, TheSettingsButtonOpensTheSettingsWindow) {
    OpenLobby();
    game::SettingsManager* settings = game::SettingsManager::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->IsOpen());
    engine::GameObject* button = e.activeScene()->Find("Settings");
    ASSERT_NE(button, nullptr);
    TapOn(*button->GetComponent<engine::Button>());
    e.RunFrames(30);
    EXPECT_TRUE(settings->IsOpen());
}

// Holds the record of one load: values and times grow together, so the same index gives a slider
// value and the moment it was seen.
class BattleLoad : public LobbyFixture {
protected:
    // Taps Start, then records the slider every frame until the battle is active.
    void StartAndWatch() {
        OpenLobby();
        engine::GameObject* start = Screen("Play")._Vis->FindChild("Start");
        // A fatal failure leaves only this method. The test body goes on and then stops at its own
        // check of the scene name.
        ASSERT_NE(start, nullptr);
        TapOn(*start->GetComponent<engine::Button>());
        // The limit of 120 frames makes a load that never finishes fail the scene check and not
        // hang the run. The name is tested before each round, so the manager is no longer asked
        // for once the lobby is not the active scene.
        for (int frame = 0; frame < 120 && e.activeScene()->name() == "Lobby"; ++frame) {
            if (manager()._CanvasLoading->gameObject().activeSelf()) coverShown = true;
            values.push_back(manager()._LoadSlider->value());
            times.push_back(e.time().time);
            e.Step();
        }
        // Taken after the step that ended the loop, so on success it is the time of the frame in
        // which the battle became active.
        activatedAt = e.time().time;
    }
    std::vector<float> values;
    std::vector<double> times;
    double activatedAt = 0;
    bool coverShown = false;
};

TEST_F(BattleLoad, TheSliderShowsTheBuiltShareAndTheBattleOpensHalfASecondAfterItIsReady) {
    StartAndWatch();
    ASSERT_EQ(e.activeScene()->name(), "SampleScene");
    EXPECT_TRUE(coverShown);
    // Six build steps: 0.15, 0.3, 0.45, ... of 0.9, shown as a sixth, a third, a half, ...
    bool sawHalf = false;
    // Starts at 1 because each value is compared with the one before it. The slider may stand
    // still between build steps but must not go back.
    for (std::size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        if (std::fabs(values[i] - 0.5f) < 1e-5f) sawHalf = true;
    }
    EXPECT_TRUE(sawHalf) << "progress 0.45 reads 0.5 on the slider";
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    std::size_t full = 0;
    while (values[full] < 1.0f) ++full;
    double waited = activatedAt - times[full];
    // The wait is counted from the first frame with a full slider. Up to three frames of 1/60 s
    // may come on top of the half second, since everything happens on whole frames; the 1e-6
    // absorbs rounding.
    EXPECT_GE(waited, 0.5 - 1e-6);
    EXPECT_LE(waited, 0.5 + 3.0 / 60);
}

TEST_F(BattleLoad, ASecondTapOnStartLoadsOnce) {
    OpenLobby();
    // Both presses come with no frame between them, so the second arrives while the first load is
    // still under way.
    manager().PressButtonStartLevel();
    manager().PressButtonStartLevel();
    e.RunFrames(60);
    EXPECT_EQ(e.activeScene()->name(), "SampleScene");
    // The scene's name would be the same after two loads, so the managers are counted as well.
    EXPECT_EQ(e.FindObjectsOfType<game::GameManager>(true).size(), 1u);
}

}  // namespace

namespace {

class LobbyBestWaves : public LobbyFixture {
protected:
    // Finds the label by its object's name. If there is none, it returns a text that no test
    // expects, so the comparison fails with a readable reason.
    std::string BestText() {
        for (engine::Label* label : e.FindObjectsOfType<engine::Label>(true))
            if (label->gameObject().name() == "BestWaves") return label->text;
        return "(no label)";
    }
};

TEST_F(LobbyBestWaves, ThePlayScreenShowsTheBestWavesReached) {
    ASSERT_TRUE(e.LoadSceneNow(game::LobbyScene::kName));
    EXPECT_EQ(BestText(), "No record yet");
    StoreInt("best_waves", 17);
    // The scene is loaded again after the record is stored, so the text is read from a newly
    // opened Play screen.
    ASSERT_TRUE(e.LoadSceneNow(game::LobbyScene::kName));
    EXPECT_EQ(BestText(), "Best: 17 waves");
}

}  // namespace
