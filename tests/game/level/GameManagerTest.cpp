// The battle's state keeper in the real battle scene, driven through its buttons where the player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "game/economy/BalanceManager.h"
#include "game/economy/MoneyManager.h"
#include "game/gears/GearPlace.h"
#include "game/gears/GearsFieldManager.h"
#include "game/gears/SlaveGearSpawn.h"
#include "game/gears/SlaveGearTrans.h"
#include "game/level/CamerasDirector.h"
#include "game/level/FinishWindow.h"
#include "game/level/GameManager.h"
#include "support/BattleHarness.h"
#include "support/ScriptedInput.h"

namespace {

using game::GameManager;

constexpr engine::Vec2 kStartButton{360, 1196};  // as laid out in content/scenes/battle.json
constexpr engine::Vec2 kNoticeOk{360, 680};
constexpr int kFramesPerSecond = 60;

class GameManagerTest : public ::testing::Test {
protected:
    // The listeners are added after Load, because gm is found in the loaded scene. They record
    // what the events carry, so tests can check how often and with what each was raised.
    void SetUp() override {
        battle.Load();
        gm = &battle.Find<GameManager>();
        gm->StartWaveEvent.Add([this] { ++startWaves; });
        gm->CompleteLevelEvent.Add([this](int waves) {
            levelsCompleted.push_back(waves);
            // Read inside the listener, since the flag is already down again once CompleteLevel
            // returns.
            waveRunningAtCompletion = gm->IsWaveStarted();
        });
    }

    // Gives an empty name when no camera is active or the active one is disabled, so a comparison
    // with a camera's name fails instead of following a null pointer.
    std::string Camera() {
        engine::VirtualCamera* cam = battle.Find<game::CamerasDirector>().ActiveCam();
        return cam && cam->enabled() ? cam->gameObject().name() : "";
    }
    bool StartOffered() const { return gm->_StartButton->activeSelf(); }
    bool BucketShown() const { return gm->_GearPlaceBucket->activeSelf(); }
    bool NoticeShown() const { return gm->_MessageNotify->activeSelf(); }

    // Puts a gear of kind T on a free place of the field, as dropping a bought gear there would.
    template <class T>
    void PlaceOnField(std::size_t placeIndex) {
        auto& places = battle.Find<game::GearsFieldManager>().GearPlaces;
        // Both checks come before the gear is made: the index must exist and the place must be
        // free.
        ASSERT_LT(placeIndex, places.size());
        ASSERT_EQ(places[placeIndex]->PlacedGear(), nullptr);
        T& gear = battle.engine().activeScene()->CreateObject("gear").AddComponent<T>();
        places[placeIndex]->AddGear(&gear);
    }
    // Takes the player's way into a wave: a spawn gear on place 0 makes the field ready, and a tap
    // on the button starts it.
    void PrepareAndStart() {
        PlaceOnField<game::SlaveGearSpawn>(0);
        input.Tap(kStartButton);
        ASSERT_TRUE(gm->IsWaveStarted());
    }

    testing_support::BattleHarness battle;
    // Declared after battle, since members are built in order and this one needs its engine.
    testing_support::ScriptedInput input{battle.engine()};
    GameManager* gm = nullptr;
    int startWaves = 0;
    std::vector<int> levelsCompleted;
    bool waveRunningAtCompletion = false;
};

TEST_F(GameManagerTest, TheLevelStartsInThePreparationState) {
    EXPECT_FALSE(gm->IsWaveStarted());
    EXPECT_EQ(Camera(), "CM choise");
    EXPECT_TRUE(BucketShown());
    EXPECT_TRUE(StartOffered());
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(gm->_CompleteWindow->gameObject().activeSelf());
}

TEST_F(GameManagerTest, StartWithAnEmptyFieldShowsTheNoticeAndChangesNothing) {
    input.Tap(kStartButton);
    EXPECT_EQ(startWaves, 0);
    EXPECT_FALSE(gm->IsWaveStarted());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(gm->_TextMessage->text, "Empty field,\r\nadd units!");
    EXPECT_EQ(Camera(), "CM choise");
    EXPECT_TRUE(StartOffered());
}

TEST_F(GameManagerTest, ATransmitterGearAloneIsNotReadyForBattle) {
    // The field is not empty here, so this shows that the check asks for a kind of gear and not
    // just for a gear.
    PlaceOnField<game::SlaveGearTrans>(0);
    EXPECT_FALSE(gm->CheckRedyForBattle());
    input.Tap(kStartButton);
    EXPECT_EQ(startWaves, 0);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(GameManagerTest, TheNoticeClosesWithItsButton) {
    input.Tap(kStartButton);
    ASSERT_TRUE(NoticeShown());
    input.Tap(kNoticeOk);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(GameManagerTest, StartWithASpawnGearStartsTheWaveOnce) {
    PlaceOnField<game::SlaveGearSpawn>(0);
    input.Tap(kStartButton);
    // The button is gone after the first tap, so this one should hit nothing. The two direct calls
    // below then try to start the running wave without the button, and the count must still stay
    // at 1.
    input.Tap(kStartButton);
    gm->PressButtonStartWave();
    gm->StartWave();
    EXPECT_EQ(startWaves, 1);
    EXPECT_TRUE(gm->IsWaveStarted());
    EXPECT_EQ(Camera(), "CM game");
    EXPECT_FALSE(BucketShown());
    EXPECT_FALSE(StartOffered());
}

TEST_F(GameManagerTest, StartingTheWaveHidesAnEarlierNotice) {
    input.Tap(kStartButton);
    ASSERT_TRUE(NoticeShown());
    PlaceOnField<game::SlaveGearSpawn>(1);
    gm->PressButtonStartWave();
    EXPECT_EQ(startWaves, 1);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(GameManagerTest, ListenersOfTheWaveStartAlreadySeeTheWaveRunning) {
    bool seen = false;
    // Reads the flag during the event: it must be raised before the listeners run, not after.
    gm->StartWaveEvent.Add([&] { seen = gm->IsWaveStarted(); });
    PrepareAndStart();
    EXPECT_TRUE(seen);
}

TEST_F(GameManagerTest, ThePreparationViewReturnsFourSecondsAfterAWaveAndTheStartButtonOnceTheOffersArrived) {
    PrepareAndStart();
    gm->CompleteWave(false, 0);
    EXPECT_FALSE(gm->IsWaveStarted());
    // The return is due on frame 240, which is 4 * 60. After 239 frames the view must still be the
    // wave's, and the single Step below brings the change.
    battle.engine().RunFrames(4 * kFramesPerSecond - 1);
    EXPECT_EQ(Camera(), "CM game");
    EXPECT_FALSE(BucketShown());
    EXPECT_FALSE(StartOffered()) << "no start before the preparation view is back";
    battle.engine().Step();
    EXPECT_EQ(Camera(), "CM choise");
    EXPECT_TRUE(BucketShown());
    // The offers ride in with the camera's blend; the button would cover them on the way.
    battle.engine().Step();
    ASSERT_TRUE(battle.engine().mainCamera()->IsBlending());
    EXPECT_FALSE(StartOffered());
    int frames = 0;
    // The limit of 120 frames ends the loop even if the blend never does.
    while (battle.engine().mainCamera()->IsBlending() && frames < 2 * kFramesPerSecond) {
        battle.engine().Step();
        ++frames;
    }
    // One more frame gives the manager a chance to see that the blend is over.
    battle.engine().Step();
    EXPECT_TRUE(StartOffered());
}

TEST_F(GameManagerTest, APendingReturnDoesNotInterruptAWaveStartedEarly) {
    PrepareAndStart();
    gm->CompleteWave(false, 0);
    battle.engine().RunFrames(kFramesPerSecond);
    gm->PressButtonStartWave();  // not through the hidden button: the operation itself
    ASSERT_EQ(startWaves, 2);
    // The return planned at completion falls due 240 frames after it. 60 have passed and 240 more
    // run here, which takes the test to frame 300, well past that moment.
    battle.engine().RunFrames(4 * kFramesPerSecond);
    EXPECT_TRUE(gm->IsWaveStarted());
    EXPECT_EQ(Camera(), "CM game");
    EXPECT_FALSE(BucketShown());
    EXPECT_FALSE(StartOffered());
}

TEST_F(GameManagerTest, TheLastWaveBringsNoPreparationView) {
    PrepareAndStart();
    gm->CompleteWave(true, 0);
    // Five seconds outlast the four after which the view returns when the wave was not the last.
    battle.engine().RunFrames(5 * kFramesPerSecond);
    EXPECT_EQ(Camera(), "CM game");
}

TEST_F(GameManagerTest, CompletingTheLevelRaisesItsEventOnceAndShowsTheResults) {
    PrepareAndStart();
    gm->CompleteLevel(3);
    EXPECT_EQ(levelsCompleted, (std::vector<int>{3}));
    EXPECT_TRUE(waveRunningAtCompletion) << "listeners see the flag as it was";
    EXPECT_FALSE(gm->IsWaveStarted());
    game::FinishWindow& window = *gm->_CompleteWindow;
    // The texts are filled in at once, though the window itself stays hidden for two seconds.
    EXPECT_EQ(window._TextWavesCount->text, "Waves: 3");
    // The content rewards 50 paper clips and 5 coffee points a level.
    EXPECT_EQ(window._TextPapperClips->text,
              "x" + std::to_string(game::BalanceManager::CalculateGoldCoinsRewardForWave(3, 50)));
    EXPECT_EQ(window._TextCoffeePoints->text,
              "x" + std::to_string(game::BalanceManager::CalculateDiamonsRewardForWave(3, 5)));
    // The window opens on frame 120: still hidden after 119, shown after one more.
    battle.engine().RunFrames(2 * kFramesPerSecond - 1);
    EXPECT_FALSE(window.gameObject().activeSelf());
    battle.engine().Step();
    EXPECT_TRUE(window.gameObject().activeSelf());
    // Further frames must not raise the event again.
    battle.engine().RunFrames(10);
    EXPECT_EQ(levelsCompleted.size(), 1u);
}

TEST_F(GameManagerTest, TheRewardIsCreditedToTheMetaCurrencies) {
    // The assertion below makes sure that the manager made here is the one Instance() hands out.
    // The plain equality at the end counts on both balances starting at 0.
    auto& money = battle.engine().activeScene()->CreateObject("Money").AddComponent<game::MoneyManager>();
    ASSERT_EQ(game::MoneyManager::Instance(), &money);
    PrepareAndStart();
    gm->CompleteLevel(2);
    EXPECT_EQ(money.PapperClips(), game::BalanceManager::CalculateGoldCoinsRewardForWave(2, 50));
    EXPECT_EQ(money.CoffeePoints(), game::BalanceManager::CalculateDiamonsRewardForWave(2, 5));
}

TEST_F(GameManagerTest, TheResultsButtonLeadsToTheLobby) {
    PrepareAndStart();
    gm->CompleteLevel(1);
    // The results open after two seconds, and the test waits for them as a player would before
    // pressing on.
    battle.engine().RunFrames(2 * kFramesPerSecond);
    ASSERT_TRUE(gm->_CompleteWindow->gameObject().activeInHierarchy());
    gm->PressButtonNextLevel();
    battle.engine().Step();
    EXPECT_EQ(battle.engine().activeScene()->name(), "Lobby");
}

TEST_F(GameManagerTest, PressingStartLevelDuringAWaveIsIgnored) {
    PrepareAndStart();
    gm->PressButtonStartLevel();
    EXPECT_TRUE(gm->IsWaveStarted());
    EXPECT_EQ(Camera(), "CM game");
}

}  // namespace
