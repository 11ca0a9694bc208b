// Employee cards: hiring with coffee points, upgrading with paper clips, stored levels, figures.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LobbyFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/Label.h"

namespace {

using lobby_testing::LobbyFixture;

class EmployerCard : public LobbyFixture {
protected:
    // A sound may be started as a normal play or as a one-shot, and both count as heard. Other
    // kinds of record for the same clip are ignored.
    int Plays(const std::string& sound) {
        int n = 0;
        for (const engine::AudioRecord& r : e.audio().silentBackend()->records)
            if (r.clipName == sound &&
                (r.kind == engine::AudioRecordKind::Play || r.kind == engine::AudioRecordKind::OneShot))
                ++n;
        return n;
    }
    // Counts the events of one name since the fixture began recording, so a zero shows that an
    // action was refused without a report.
    int Reports(const std::string& name) {
        int n = 0;
        for (const auto& r : analytics.records)
            if (r.name == name) ++n;
        return n;
    }
};

TEST_F(EmployerCard, AFreeEmployeeIsHiredWithNothingStoredAndShowsItsUpgrade) {
    OpenLobby();
    game::EmployerPlace& intern = Card("Intern");
    EXPECT_EQ(Employee("Intern").BuyCost, 0);
    EXPECT_TRUE(intern.IsBought());
    EXPECT_TRUE(intern._ButtonUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(intern._ButtonBuy->gameObject().activeSelf());
    // StoredInt answers -1 when the key is absent. A cost of 0 alone makes the intern count as
    // hired, so no entry is needed in the save.
    EXPECT_EQ(StoredInt("lobby_employer_place_bought_Intern"), -1) << "opening the lobby stores nothing";
}

// One row pairs the raw stored level with the level the card must use and the two texts it must
// show for it.
struct StoredLevelCase {
    const char* name;
    int stored;
    int level;
    const char* levelText;
    const char* progress;
};
// Found by gtest through argument lookup; failures then print the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StoredLevelCase& c, std::ostream* os) { *os << c.name; }

class StoredLevel : public LobbyFixture, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, IsLimitedToOneToTen) {
    const StoredLevelCase& c = GetParam();
    // Stored before the lobby opens, because the card takes its level from the save when it is set
    // up.
    StoreInt("lobby_employer_place_level_Clerk", c.stored);
    OpenLobby();
    game::EmployerPlace& clerk = Card("Clerk");
    EXPECT_EQ(clerk.Level(), c.level);
    EXPECT_EQ(clerk._TextUnitLevel->text, c.levelText);
    EXPECT_EQ(clerk._TextProgress->text, c.progress);
}

// The rows lie on both sides of each limit: 0 and -4 rise to 1, 15 falls to 10, and 9 and 10 show
// that the "(max)" text begins exactly at 10. The names become part of the test names, so they
// hold letters only.
INSTANTIATE_TEST_SUITE_P(Lobby, StoredLevel,
                         ::testing::Values(StoredLevelCase{"Fifteen", 15, 10, "Level: 10 (max)", "10/10"},
                                           StoredLevelCase{"Zero", 0, 1, "Level: 1", "1/10"},
                                           StoredLevelCase{"Negative", -4, 1, "Level: 1", "1/10"},
                                           StoredLevelCase{"Nine", 9, 9, "Level: 9", "9/10"},
                                           StoredLevelCase{"Ten", 10, 10, "Level: 10 (max)", "10/10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmployerCard, AtLevelTenTheUpgradeShowsButTakesNoPressAndSpendsNothing) {
    StoreInt("lobby_employer_place_level_Clerk", 10);
    StoreBalances(100000, 0);
    OpenLobby();
    game::EmployerPlace& clerk = Card("Clerk");
    EXPECT_TRUE(clerk._ButtonUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(clerk._ButtonUpgrade->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
    // The balance is ample, which leaves the level as the only reason for refusal.
    clerk.PressButtonUpgrade();
    EXPECT_EQ(clerk.Level(), 10);
    EXPECT_EQ(money().PapperClips(), 100000);
    EXPECT_EQ(Reports("upgrade_employer"), 0);
}

TEST_F(EmployerCard, UpgradingFromNineToTenSpendsTheLevelNineCost) {
    StoreInt("lobby_employer_place_level_Clerk", 9);
    int cost = game::BalanceManager::CalculateUnitsUpgradeCost(9, Employee("Clerk").UpgradeBaseCost);
    // Five clips more than the price, so the remaining balance shows that exactly the level 9 cost
    // was taken.
    StoreBalances(cost + 5, 0);
    OpenLobby();
    game::EmployerPlace& clerk = Card("Clerk");
    EXPECT_EQ(clerk.CalculateUpgradeCost(), cost);
    // The tap goes through real input, so the tab has to be open and the list scrolled to the top,
    // where the clerk's button can be reached.
    TapOn(Tab("Employers"));
    auto& scroll = EmployeeList();
    scroll.SetOffset(0);
    TapOn(*clerk._ButtonUpgrade);
    EXPECT_EQ(clerk.Level(), 10);
    EXPECT_EQ(StoredInt("lobby_employer_place_level_Clerk"), 10);
    EXPECT_EQ(money().PapperClips(), 5);
    ASSERT_EQ(Reports("upgrade_employer"), 1);
    // Reads the last record, so the upgrade must also be the latest event reported. std::get
    // throws on another type, which fixes the parameters as a string and a 32-bit integer; the
    // level sent is the new one, 10.
    const auto& params = analytics.records.back().params;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(std::get<std::string>(params[0].second), "Clerk");
    EXPECT_EQ(std::get<std::int32_t>(params[1].second), 10);
    EXPECT_EQ(Plays("Sound_UpgradeUnit"), 1);
    EXPECT_EQ(clerk._TextUnitLevel->text, "Level: 10 (max)");
}

TEST_F(EmployerCard, UpgradeCostsGrowFromTheBaseCost) {
    const int base = Employee("Clerk").UpgradeBaseCost;
    OpenLobby();
    EXPECT_EQ(Card("Clerk").CalculateUpgradeCost(), base);
    StoreInt("lobby_employer_place_level_Clerk", 2);
    // Init reads the stored level again, so a new level can be tried without reopening the lobby.
    Card("Clerk").Init();
    EXPECT_EQ(Card("Clerk").CalculateUpgradeCost(), base + 16);  // 1^1.3 + base + 15
    EXPECT_EQ(Card("Clerk")._TextUpgradeCost->text, std::to_string(base + 16));
}

TEST_F(EmployerCard, ArmorStaysWhilePowerAndAttackSpeedGrowWithTheLevel) {
    OpenLobby();
    game::EmployerPlace& clerk = Card("Clerk");
    // These are copies, since Init rewrites the labels and the armour text is compared with its
    // earlier value.
    std::string armor = clerk._TextArmor->text, power = clerk._TextPower->text, speed = clerk._TextAttack->text;
    EXPECT_EQ(power, "Power: 22");
    EXPECT_EQ(speed, "Attack speed: 1.00");
    EXPECT_EQ(armor, "Armor: 1.20");
    // Level 5 is four steps above level 1, hence the fourth power in the figures below. Power is
    // shown as a whole number and attack speed with two decimals.
    StoreInt("lobby_employer_place_level_Clerk", 5);
    clerk.Init();
    EXPECT_EQ(clerk._TextArmor->text, armor);
    EXPECT_EQ(clerk._TextPower->text, "Power: 32");            // 22 × 1.1^4 = 32.2
    EXPECT_EQ(clerk._TextAttack->text, "Attack speed: 1.46");  // 1.1^4
}

TEST_F(EmployerCard, NotEnoughCoffeeLeavesTheHireButtonDeadAndChangesNothing) {
    // One point short of the price of 25, the closest balance that must still be refused.
    StoreBalances(0, 24);
    OpenLobby();
    game::EmployerPlace& developer = Card("Developer");
    ASSERT_EQ(Employee("Developer").BuyCost, 25);
    EXPECT_FALSE(developer._ButtonBuy->interactable);
    EXPECT_FALSE(developer.GetComponent<engine::Button>()->interactable) << "nor can it be picked";
    // Pressing through the handler skips the disabled button, so the check on the balance must
    // hold there too.
    developer.PressButtonBuy();
    EXPECT_FALSE(developer.IsBought());
    EXPECT_EQ(money().CoffeePoints(), 24);
    EXPECT_EQ(Reports("buy_employer"), 0);
    EXPECT_EQ(Plays("Sound_BuyUnit"), 0);
}

TEST_F(EmployerCard, HiringSpendsCoffeeStoresTheHireAndOpensTheThirdSlot) {
    StoreBalances(0, 30);
    OpenLobby();
    game::EmployerPlace& developer = Card("Developer");
    ASSERT_FALSE(Slot(3).gameObject().activeSelf()) << "two free employees open two slots";
    TapOn(Tab("Employers"));
    // The list shows hired employees first, so the card is further down: drag it into view.
    EmployeeList().SetOffset(300);
    // Runs a frame after scrolling so that the button's position is up to date when the tap is
    // aimed at it.
    e.Step();
    TapOn(*developer._ButtonBuy);
    EXPECT_TRUE(developer.IsBought());
    // 30 points less the price of 25.
    EXPECT_EQ(money().CoffeePoints(), 5);
    EXPECT_EQ(StoredInt("lobby_employer_place_bought_Developer"), 1);
    // The hire also writes the starting level, so both keys exist from then on.
    EXPECT_EQ(StoredInt("lobby_employer_place_level_Developer"), 1);
    EXPECT_EQ(Reports("buy_employer"), 1);
    EXPECT_EQ(Plays("Sound_BuyUnit"), 1);
    EXPECT_TRUE(developer._ButtonUpgrade->gameObject().activeSelf());
    EXPECT_TRUE(Slot(3).gameObject().activeSelf());
    // The new employee goes into the slot that the hire opened, without the player choosing it.
    EXPECT_EQ(Slot(3).ActiveUnit(), &Employee("Developer"));
    EXPECT_EQ(StoredString("unit_name_place_3"), "Developer");
    // The figure is stored as an index counted from 0, so the fourth is 3.
    EXPECT_EQ(StoredInt("selected_unit_3"), 3) << "the developer is the fourth figure";
}

class NoFreeEmployee : public EmployerCard {
protected:
    // The employees are changed after the base setup and before a test opens the lobby, so the
    // cards are built without anyone hired for free.
    void SetUp() override {
        EmployerCard::SetUp();
        UseNoFreeEmployees();
    }
};

TEST_F(NoFreeEmployee, NoSlotShowsUntilTheFirstHireWhichOpensSlotOne) {
    StoreBalances(0, 100);
    OpenLobby();
    for (int id = 1; id <= 3; ++id) EXPECT_FALSE(Slot(id).gameObject().activeSelf()) << id;
    // Passing true includes inactive objects; without it the hidden buttons would not be found and
    // the loop would check nothing.
    for (auto* replace : e.activeScene()->FindObjectsOfType<game::UnitReplaceButton>(true))
        EXPECT_FALSE(replace->gameObject().activeSelf());
    Card("Manager").PressButtonBuy();
    EXPECT_TRUE(Slot(1).gameObject().activeSelf());
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Manager"));
    EXPECT_FALSE(Slot(2).gameObject().activeSelf());
}

TEST_F(NoFreeEmployee, TheSecondHireRaisesOneEventWithCountTwoAndFillsSlotTwo) {
    StoreBalances(0, 100);
    OpenLobby();
    Card("Intern").PressButtonBuy();
    std::vector<int> counts;
    // The listener is added after the first hire, so the list holds only what the second one
    // raises. Comparing it with {2} checks the count of employees and also that the event came
    // once.
    manager().OnUpdateUnitPlacesEvent.Add([&counts](int count, const game::UnitSO*) { counts.push_back(count); });
    Card("Accountant").PressButtonBuy();
    EXPECT_EQ(counts, std::vector<int>{2});
    EXPECT_EQ(Slot(2).ActiveUnit(), &Employee("Accountant"));
    // The second hire must not move the first employee out of slot 1.
    EXPECT_EQ(Slot(1).ActiveUnit(), &Employee("Intern"));
}

TEST_F(EmployerCard, TheCheckMarkShowsForSquadMembers) {
    OpenLobby();
    TapOn(Tab("Employers"));
    EXPECT_TRUE(Card("Intern")._Checked->activeSelf()) << "both open slots start with the intern";
    // The clerk is not in the squad, and so has no mark even though two slots are open.
    EXPECT_FALSE(Card("Clerk")._Checked->activeSelf());
}

}  // namespace
