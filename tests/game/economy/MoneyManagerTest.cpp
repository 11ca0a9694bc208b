/*
 * Tests the component that holds the player's three balances, keeps them encrypted in preferences
 * and lives on across scene loads. The fixture opens a store in a temporary directory and
 * configures EncryptedPrefs with it; LoadLobby then loads a scene holding a MoneyManager, which
 * reads its balances as it wakes. Starting balances therefore have to be stored before LoadLobby.
 * Tests then add or spend and compare the balance, the stored value and the number of change
 * events.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyManager.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

using game::EncryptedPrefs;
using game::MoneyManager;
using game::MoneyType;

constexpr const char* kKey = "abcdefghijklmnop";

class MoneyManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { OpenStore(); }
    void TearDown() override { EncryptedPrefs::Unconfigure(); }

    void OpenStore() {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        // The result is ignored because on the first run there is no file yet; after a Save in the
        // same test this call brings the balances back.
        prefs->Load();
        EncryptedPrefs::Configure(prefs.get(), kKey);
    }
    void Store(const char* key, int value) { EncryptedPrefs::SetEncryptedInt(key, value); }
    // Balances are never below 0, so -1 can only mean that nothing readable is stored.
    int Stored(const char* key) { return EncryptedPrefs::GetEncryptedInt(key, -1); }

    // A scene holding a store, the way the lobby holds one.
    MoneyManager& LoadLobby(const std::string& name = "Lobby") {
        testing_support::LoadScene(
            *e, [](engine::Scene& s) { s.CreateObject("MoneyManager").AddComponent<MoneyManager>(); }, name);
        MoneyManager* store = MoneyManager::Instance();
        // Throws because ASSERT macros need a void function, and this one returns a reference.
        if (!store) throw std::logic_error("no store after loading the lobby");
        return *store;
    }

    testing_support::TempDir dir{"cogwork-money"};
    std::unique_ptr<engine::Preferences> prefs;
    // Declared last and so destroyed first: the scenes go while prefs and the directory still
    // exist.
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
};

TEST_F(MoneyManagerTest, TheFirstStoreIsTheInstanceAndSurvivesLoads) {
    MoneyManager& store = LoadLobby();
    // The store has moved out of the scene that created it, which is why loading another one does
    // not take it along.
    EXPECT_EQ(&store.gameObject().scene(), &e->persistentScene());
    testing_support::LoadScene(
        *e, [](engine::Scene&) {}, "SampleScene");
    e->Step();
    EXPECT_EQ(MoneyManager::Instance(), &store);
}

TEST_F(MoneyManagerTest, ALaterCopyDestroysItselfAndLeavesTheBalances) {
    MoneyManager& first = LoadLobby();
    // GoldCoins is the balance read by PapperClips and Diamonds the one read by CoffeePoints; the
    // names differ but the amounts are the same.
    first.AddMoney(MoneyType::GoldCoins, 100);
    Store(MoneyManager::_KeyPapperClips, 999);  // the copy must not load again
    testing_support::LoadScene(
        *e, [](engine::Scene&) {}, "SampleScene");
    LoadLobby("Lobby again");
    e->Step();
    EXPECT_EQ(MoneyManager::Instance(), &first);
    EXPECT_EQ(first.PapperClips(), 100);
    EXPECT_EQ(e->FindObjectsOfType<MoneyManager>(true).size(), 1u);
}

TEST_F(MoneyManagerTest, WakesBeforeTheOtherComponentsOfItsScene) {
    struct Reader : engine::Component {
        bool sawStore = false;
        void Awake() override { sawStore = MoneyManager::Instance() != nullptr; }
    };
    testing_support::LoadScene(*e, [](engine::Scene& s) {
        // The reader is created ahead of the store, so waking in creation order would leave
        // sawStore false.
        s.CreateObject("reader").AddComponent<Reader>();
        s.CreateObject("MoneyManager").AddComponent<MoneyManager>();
    });
    EXPECT_TRUE(e->FindObjectOfType<Reader>()->sawStore);
}

TEST_F(MoneyManagerTest, BalancesAreSavedEncryptedAndLoadedInTheNextRun) {
    MoneyManager& store = LoadLobby();
    store.AddMoney(MoneyType::GoldCoins, 50);
    store.AddMoney(MoneyType::Diamonds, 7);
    ASSERT_TRUE(prefs->Save());
    EXPECT_NE(prefs->GetString(MoneyManager::_KeyPapperClips, ""), "50") << "stored in the clear";

    // Ends the first run in order: the engine with its components, then the link to the store, and
    // only then does OpenStore replace prefs. The new run can know the balances only from the
    // file.
    e.reset();
    EncryptedPrefs::Unconfigure();
    OpenStore();
    e = std::make_unique<engine::Engine>();
    MoneyManager& next = LoadLobby();
    EXPECT_EQ(next.PapperClips(), 50);
    EXPECT_EQ(next.CoffeePoints(), 7);
    EXPECT_EQ(next.GoldenBriefcase(), 0);
}

TEST_F(MoneyManagerTest, StoredBalancesOutsideTheRangeAreClampedWhenLoaded) {
    Store(MoneyManager::_KeyPapperClips, -7);
    // One above the limit still has to fit an int, so _MaxBalance must stay below INT_MAX. It
    // loads as _MaxBalance, the -7 as 0, and "lots", which is no number, as 0.
    Store(MoneyManager::_KeyCoffeePoints, MoneyManager::_MaxBalance + 1);
    EncryptedPrefs::SetEncryptedString(MoneyManager::_KeyGoldenBriefcase, "lots");
    MoneyManager& store = LoadLobby();
    EXPECT_EQ(store.PapperClips(), 0);
    EXPECT_EQ(store.CoffeePoints(), MoneyManager::_MaxBalance);
    EXPECT_EQ(store.GoldenBriefcase(), 0);
}

struct SpendCase {
    const char* name;
    int balance;
    int spend;
    bool accepted;
    int left;
    // Number of change events expected, 0 where the balance stays as it was.
    int events;
};
// Test names in listings show the case, not its bytes.
void PrintTo(const SpendCase& c, std::ostream* os) {
    *os << c.name;
}

class MoneySpendTest : public MoneyManagerTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(MoneySpendTest, SpendsOnlyWhatIsOwned) {
    const SpendCase& c = GetParam();
    Store(MoneyManager::_KeyCoffeePoints, c.balance);
    MoneyManager& store = LoadLobby();
    int events = 0;
    store.UpdateMoneyEvent.Add([&] { ++events; });
    // Asked before spending, since after the "All" case nothing would be left and the answer would
    // be no. It must not raise an event either, or the count below would be off.
    EXPECT_EQ(store.CheckMoneyEnought(MoneyType::Diamonds, c.spend), c.accepted);
    EXPECT_EQ(store.SpendMoney(MoneyType::Diamonds, c.spend), c.accepted);
    EXPECT_EQ(store.CoffeePoints(), c.left);
    EXPECT_EQ(Stored(MoneyManager::_KeyCoffeePoints), c.left);
    EXPECT_EQ(events, c.events);
}

// Zero and negative amounts are accepted but change nothing: spending -5 from 100 leaves 100, not
// 105. The last argument names each case; gtest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(MoneyManager, MoneySpendTest,
                         ::testing::Values(SpendCase{"All", 100, 100, true, 0, 1},
                                           SpendCase{"OneMoreThanOwned", 100, 101, false, 100, 0},
                                           SpendCase{"FromNothing", 0, 1, false, 0, 0},
                                           SpendCase{"Part", 100, 30, true, 70, 1},
                                           SpendCase{"Zero", 100, 0, true, 100, 0},
                                           SpendCase{"Negative", 100, -5, true, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoneyManagerTest, AddingStopsAtTheMaximumWithoutWrapping) {
    Store(MoneyManager::_KeyPapperClips, MoneyManager::_MaxBalance - 10);
    MoneyManager& store = LoadLobby();
    int events = 0;
    store.UpdateMoneyEvent.Add([&] { ++events; });
    // Ten below the limit plus INT_MAX would overflow an int, yet the balance stops at the limit
    // with one event. The next two calls change nothing and raise none.
    store.AddMoney(MoneyType::GoldCoins, INT_MAX);
    EXPECT_EQ(store.PapperClips(), MoneyManager::_MaxBalance);
    store.AddMoney(MoneyType::GoldCoins, 50);
    store.AddMoney(MoneyType::GoldCoins, 0);
    EXPECT_EQ(events, 1) << "no change, no event";
    // The lower end holds as well: the largest possible removal stops at 0.
    store.AddMoney(MoneyType::GoldCoins, INT_MIN);
    EXPECT_EQ(store.PapperClips(), 0);
}

TEST_F(MoneyManagerTest, EachMoneyTypeHasItsOwnBalance) {
    MoneyManager& store = LoadLobby();
    store.AddMoney(MoneyType::GoldCoins, 1);
    store.AddMoney(MoneyType::Diamonds, 2);
    store.AddMoney(MoneyType::GoldenBriefcase, 3);
    EXPECT_EQ(store.GetAmount(MoneyType::GoldCoins), 1);
    EXPECT_EQ(store.GetAmount(MoneyType::Diamonds), 2);
    EXPECT_EQ(store.GetAmount(MoneyType::GoldenBriefcase), 3);
    EXPECT_EQ(Stored(MoneyManager::_KeyGoldenBriefcase), 3);
    // A value outside the enum reads as 0 and cannot be spent, instead of falling through to one
    // of the real balances.
    EXPECT_EQ(store.GetAmount(static_cast<MoneyType>(7)), 0);
    EXPECT_FALSE(store.SpendMoney(static_cast<MoneyType>(7), 1));
}

}  // namespace
