// The battle's donuts: the balance, the counter, spending, and earned donuts flying in one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DonutManager.h"
#include "game/economy/EncryptedPrefs.h"
#include "game/economy/MoneyUI.h"
#include "game/gears/GearTemplates.h"
#include "game/level/GameManager.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

// Runs a DonutManager in a small scene made of a camera, a game manager, and a canvas with a
// counter and a point for the icons to fly to. Open starts a battle and can be called again for
// the next one. The preferences outlive it, so a balance carries over only if it was saved. Every
// announced balance is collected in shown, which lets the tests compare what the player saw with
// what SoftMoney holds. Time passes only when frames are run, so a flight can be checked while it
// is under way.
constexpr const char* kKey = "abcdefghijklmnop";
const engine::Vec3 kEarnedAt{1, 2, 0};  // where an enemy died, in the world
const engine::Vec2 kCounterAt{560, 60};

class Donuts : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.json");
        // The preferences must be in place before Open, because a new battle reads its balance
        // from them.
        game::EncryptedPrefs::Configure(prefs.get(), kKey);
        Open();
    }
    // Runs before the members are destroyed, so the pointer handed to Configure is dropped while
    // prefs still exists.
    void TearDown() override { game::EncryptedPrefs::Unconfigure(); }

    // Builds a complete new battle and points scene, donuts and gameManager at it. What a test
    // read from those pointers before the call belongs to the battle before.
    void Open() {
        icon = std::make_shared<engine::ObjectTemplate>("Donut Icon", [](engine::GameObject& root) {
            game::BuildDonutIcon(root, nullptr, {44, 44});
        });
        scene = &testing_support::LoadScene(e, [this](engine::Scene& s) {
            engine::GameObject& cam = s.CreateObject("Main Camera");
            cam.transform().SetPosition({0, 0, -10});
            cam.AddComponent<engine::Camera>();
            auto& gm = s.CreateObject("GameManager").AddComponent<game::GameManager>();
            s.container().BindInstance(gm);
            engine::GameObject& canvasObj = s.CreateObject("Canvas");
            auto& canvas = canvasObj.AddComponent<engine::Canvas>();
            canvasObj.AddComponent<engine::RectTransform>();
            engine::GameObject& end = canvasObj.CreateChild("DonutIcon");
            end.transform().SetLocalPosition({kCounterAt.x, kCounterAt.y, 0});
            auto& label = canvasObj.CreateChild("Count").AddComponent<engine::Label>();
            donuts = &s.CreateObject("DonutManager").AddComponent<game::DonutManager>();
            donuts->_TextDonutMoney = &label;
            donuts->_EndDonutPos = &end.transform();
            donuts->_InGameCanvas = &canvas;
            donuts->_MoneyUiPrefab = icon.get();
            gameManager = &gm;
        });
        // The list is cleared and the listener added before Init, so the balance that Init
        // announces is the first entry.
        shown.clear();
        donuts->OnUpdateSoftMoneyEvent.Add([this](int money) { shown.push_back(money); });
        donuts->Init();
    }

    int Flying() const { return static_cast<int>(scene->FindObjectsOfType<game::MoneyUI>(true).size()); }
    // Spends whatever is there, then adds the amount without icons so that it counts at once.
    // Clearing shown afterwards leaves only what the test itself causes.
    void SetBalance(int amount) {
        donuts->SpendSoftMoney(donuts->SoftMoney());
        donuts->AddDonuts(amount, false, {});
        shown.clear();
    }
    // Adding a half rounds to the nearest whole frame: 1.43 seconds are 85.8 frames and run as 86.
    void RunSeconds(float s) { e.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    // Declared before prefs and so destroyed after it, which keeps the folder in place while the
    // preferences are in use.
    testing_support::TempDir dir{"cogwork-donuts"};
    std::unique_ptr<engine::Preferences> prefs;
    engine::Engine e;
    // The manager is given only the bare pointer to this template, so the fixture has to keep it
    // alive for as long as the battle may make icons.
    engine::TemplatePtr icon;
    engine::Scene* scene = nullptr;
    game::DonutManager* donuts = nullptr;
    game::GameManager* gameManager = nullptr;
    std::vector<int> shown;
};

TEST_F(Donuts, NewBattleStartsWithTwentyFiveAndShowsThem) {
    EXPECT_EQ(donuts->SoftMoney(), 25);
    EXPECT_EQ(donuts->_TextDonutMoney->text, "25");
    EXPECT_EQ(shown, (std::vector<int>{25}));
}

// A stored balance of -2147483648 once left nothing affordable and stalled the battle.
TEST_F(Donuts, AStoredBalanceOutsideWhatTheGameUsesIsBroughtBackInside) {
    const int cases[][2] = {{-2147483647 - 1, 0}, {-1, 0}, {0, 0}, {40, 40}, {2147483647, 2000000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // Stored first and opened afterwards, because the limits show when a battle reads its
        // balance. Negative amounts become 0, and the largest int comes down to 2000000000.
        game::EncryptedPrefs::SetEncryptedInt(game::DonutManager::kSoftMoneyKey, c[0]);
        Open();
        EXPECT_EQ(donuts->SoftMoney(), c[1]);
    }
}

TEST_F(Donuts, BalanceIsSavedOnlyOnTheSaveEventAndReadByTheNextBattle) {
    donuts->AddDonuts(10, false, {});
    // The ten donuts just added are lost here, so the next battle is back at 25. After the save
    // event the same ten survive and give 35.
    Open();  // the next battle, without the save event
    EXPECT_EQ(donuts->SoftMoney(), 25);
    donuts->AddDonuts(10, false, {});
    gameManager->SaveGameEvent.Invoke();
    Open();
    EXPECT_EQ(donuts->SoftMoney(), 35);
}

TEST_F(Donuts, EarnedDonutsFlyInOneByOneAndAlwaysAddUp) {
    struct Case {
        int balance;
        int amount;
        int atOnce;  // the balance right after earning
        int icons;
        std::vector<int> counter;  // what the counter shows as the icons land
    };
    // At most ten icons fly, each worth one donut. Of 25 earned on 20, 15 count at once, giving
    // 35, and the icons bring the rest from 36 to 45. With fewer than three donuts, the spare
    // icons land without changing the counter.
    const Case cases[] = {
        {20, 7, 20, 7, {21, 22, 23, 24, 25, 26, 27}},
        {20, 25, 35, 10, {36, 37, 38, 39, 40, 41, 42, 43, 44, 45}},
        {20, 10, 20, 10, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
        // Small amounts still fly three icons, but the balance never dips below what the player had.
        {20, 1, 20, 3, {21}},
        {0, 2, 0, 3, {1, 2}},
        {5, 0, 5, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " on " + std::to_string(c.balance));
        SetBalance(c.balance);
        donuts->AddDonuts(c.amount, true, kEarnedAt);
        EXPECT_EQ(donuts->SoftMoney(), c.atOnce);
        EXPECT_TRUE(shown.empty()) << "nothing is shown before the first icon lands";
        e.Step();
        EXPECT_EQ(Flying(), c.icons);
        // With the step above this comes to 73 frames, about 1.22 seconds. The next 24 frames
        // reach 1.62 seconds, by which time every icon has landed.
        RunSeconds(1.2f);
        EXPECT_EQ(donuts->SoftMoney(), c.atOnce) << "no icon lands before 1.3 s";
        RunSeconds(0.4f);
        EXPECT_EQ(Flying(), 0);
        EXPECT_EQ(shown, c.counter);
        EXPECT_EQ(donuts->SoftMoney(), c.balance + c.amount);
        EXPECT_EQ(donuts->_TextDonutMoney->text, std::to_string(c.balance + c.amount));
    }
}

TEST_F(Donuts, IconsStartWhereTheDonutsWereEarnedAndEndAtTheCounter) {
    donuts->AddDonuts(3, true, kEarnedAt);
    e.Step();
    // The icons live on the canvas in pixels, so the place in the world has to be converted
    // through the camera before distances are compared.
    engine::Vec2 start = e.mainCamera()->WorldToScreen(kEarnedAt);
    for (game::MoneyUI* icon : scene->FindObjectsOfType<game::MoneyUI>(true)) {
        engine::Vec3 p = icon->transform().position();
        EXPECT_LE(std::hypot(p.x - start.x, p.y - start.y), 200.0f + 1e-3f) << "scattered within 200 pixels";
    }
    RunSeconds(1.43f);  // the slowest icon is nearly in
    for (game::MoneyUI* icon : scene->FindObjectsOfType<game::MoneyUI>(true)) {
        engine::Vec3 p = icon->transform().position();
        EXPECT_LT(std::hypot(p.x - kCounterAt.x, p.y - kCounterAt.y), 10.0f) << "nearly at the counter";
        // The icons must hang under the in-game canvas for their positions to be comparable with
        // the counter's.
        EXPECT_EQ(&icon->transform().parent()->gameObject(), &donuts->_InGameCanvas->gameObject());
    }
}

TEST_F(Donuts, SpendingNeedsAtLeastTheAmount) {
    struct Case {
        int balance;
        int amount;
        bool paid;
        int left;
    };
    // The first two cases fix the limit: 10 pays for 10 and leaves 0, while 9 is refused and stays
    // 9, with no part payment.
    const Case cases[] = {{10, 10, true, 0}, {9, 10, false, 9}, {25, 12, true, 13}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " on " + std::to_string(c.balance));
        SetBalance(c.balance);
        EXPECT_EQ(donuts->SpendSoftMoney(c.amount), c.paid);
        EXPECT_EQ(donuts->SoftMoney(), c.left);
        EXPECT_EQ(shown, c.paid ? std::vector<int>{c.left} : std::vector<int>{}) << "only a change is announced";
    }
}

TEST_F(Donuts, DonutsInFlightCannotBeSpentYet) {
    SetBalance(0);
    donuts->AddDonuts(10, true, kEarnedAt);
    // All ten donuts are still on their way and the balance is 0, so even a price of 1 is refused.
    // Once the icons have landed the full ten can be spent in one go.
    EXPECT_FALSE(donuts->SpendSoftMoney(1));
    RunSeconds(1.6f);
    EXPECT_TRUE(donuts->SpendSoftMoney(10));
}

}  // namespace
