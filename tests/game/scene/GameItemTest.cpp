// Game items as the spawn manager makes them, and how they follow the battle's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Installer.h"
#include "engine/core/ObjectTemplate.h"
#include "game/level/GameManager.h"
#include "game/scene/GameItemBase.h"
#include "game/scene/GameItemSO.h"
#include "game/scene/SpawnManager.h"
#include "support/TestScene.h"

namespace {

using game::GameManager;

// Logs every battle event it hears; keeps the default level-complete handling.
class LoggingItem : public game::GameItemBase {
  public:
    // The events in the order they arrived, with their arguments, so one comparison checks order,
    // count and values.
    std::vector<std::string> heard;
    int inits = 0;
    bool managerAtInit = false;

    // Records whether the manager had been injected by now, then calls the base, which subscribes
    // the item to the battle's events. Without that call the item would hear nothing.
    void Init() override {
        ++inits;
        managerAtInit = _gameManager != nullptr;
        GameItemBase::Init();
    }

  protected:
    void OnStartWave() override { heard.push_back("StartWave"); }
    void OnCompleteWave(bool lastWave, int waves) override {
        // to_string turns the flag into a number, so a wave that is not the last, with a count of
        // 0, reads "CompleteWave 0 0".
        heard.push_back("CompleteWave " + std::to_string(lastWave) + " " + std::to_string(waves));
    }
    void OnStartLevel() override { heard.push_back("StartLevel"); }
    void OnCompleteLevel(int waves) override {
        heard.push_back("CompleteLevel " + std::to_string(waves));
        GameItemBase::OnCompleteLevel(waves);
    }
};

class Wiring : public engine::Installer {
  public:
    GameManager* gameManager = nullptr;
    game::SpawnManager* spawnManager = nullptr;
    // Both pointers are dereferenced here, so the scene builder must have set them before the
    // bindings are installed.
    void InstallBindings(engine::DiContainer& c) override {
        c.BindInstance(*gameManager);
        c.BindInstance(*spawnManager);
    }
};

class GameItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the scene loads, so messages raised during loading are collected as well; the
        // tests that expect exactly one message rely on that total.
        e.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        testing_support::LoadScene(e, [this](engine::Scene& s) {
            auto& wiring = s.CreateObject("SceneInstaller").AddComponent<Wiring>();
            wiring.gameManager = gameManager = &s.CreateObject("GameManager").AddComponent<GameManager>();
            wiring.spawnManager = spawner =
                &s.CreateObject("SpawnManager").AddComponent<game::SpawnManager>();
        });
        definition.Id = "clerk";
        // The builder runs for every object made from the template and gives each a new
        // LoggingItem that points at the fixture's definition. That definition must therefore stay
        // in place as long as the items do.
        definition.ItemPrefab = std::make_shared<engine::ObjectTemplate>(
            "Clerk",
            [this](engine::GameObject& root) { root.AddComponent<LoggingItem>().ItemSO = &definition; });
    }
    // Gives null both when nothing was spawned and when the item is of another type.
    LoggingItem* Spawn(engine::Vec3 at = {}) {
        return dynamic_cast<LoggingItem*>(spawner->SpawnItem(definition, at));
    }

    engine::Engine e;
    std::vector<std::string> messages;
    GameManager* gameManager = nullptr;
    game::SpawnManager* spawner = nullptr;
    game::GameItemSO definition;
};

TEST_F(GameItemTest, SpawnedItemsAreIndependentAndInitialisedOnceWithTheirServices) {
    LoggingItem* a = Spawn({1, 0, 0});
    LoggingItem* b = Spawn({2, 0, -0.01f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(b->inits, 1);
    EXPECT_TRUE(a->managerAtInit);
    EXPECT_EQ(a->ItemSO, &definition) << "the template carries its own definition";
    EXPECT_FLOAT_EQ(b->transform().position().x, 2);
    EXPECT_FLOAT_EQ(b->transform().position().z, -0.01f);
    EXPECT_EQ(b->gameObject().parent(), nullptr);
}

TEST_F(GameItemTest, AnInitialisedItemHearsEveryBattleEvent) {
    LoggingItem* item = Spawn();
    gameManager->StartLevel();
    gameManager->StartWave();
    gameManager->CompleteWave(false, 0);
    EXPECT_EQ(item->heard, (std::vector<std::string>{"StartLevel", "StartWave", "CompleteWave 0 0"}));
}

// The events raised after CompleteLevel(1) would each add an entry if any subscription were left.
TEST_F(GameItemTest, AfterTheLevelCompletesAnItemHearsNothingMore) {
    LoggingItem* item = Spawn();
    // Taken while the item is subscribed. The start-wave event may have listeners of its own
    // besides the item, so the test expects one fewer rather than zero.
    std::size_t before = gameManager->StartWaveEvent.ListenerCount();
    gameManager->StartWave();
    gameManager->CompleteLevel(1);
    gameManager->StartLevel();
    gameManager->StartWave();
    gameManager->CompleteWave(false, 1);
    gameManager->CompleteLevel(2);
    EXPECT_EQ(item->heard, (std::vector<std::string>{"StartWave", "CompleteLevel 1"}));
    EXPECT_EQ(gameManager->StartWaveEvent.ListenerCount(), before - 1);
    EXPECT_EQ(gameManager->CompleteWaveEvent.ListenerCount(), 0u);
    EXPECT_EQ(gameManager->StartLevelEvent.ListenerCount(), 0u);
    EXPECT_EQ(gameManager->CompleteLevelEvent.ListenerCount(), 0u);
}

// Each item unsubscribes while the event is still being sent, so the listener list changes during
// the walk over it. Skipping a neighbour after a removal would leave one of the three with an
// empty log.
TEST_F(GameItemTest, EveryItemHearsTheLevelCompleteEventWhileOthersUnsubscribe) {
    std::vector<LoggingItem*> items{Spawn(), Spawn(), Spawn()};
    gameManager->CompleteLevel(4);
    for (LoggingItem* item : items) EXPECT_EQ(item->heard, (std::vector<std::string>{"CompleteLevel 4"}));
}

TEST_F(GameItemTest, AnItemDestroyedMidWaveHearsNoWaveCompletion) {
    LoggingItem* gone = Spawn();
    LoggingItem* kept = Spawn();
    gameManager->StartWave();
    e.activeScene()->Destroy(gone->gameObject());
    // The frame lets the destruction finish, and with it the removal of the item's listeners,
    // before the next event is raised.
    e.Step();
    gameManager->CompleteWave(false, 0);
    EXPECT_EQ(kept->heard, (std::vector<std::string>{"StartWave", "CompleteWave 0 0"}));
    EXPECT_EQ(gameManager->CompleteWaveEvent.ListenerCount(), 1u);
}

TEST_F(GameItemTest, InitialisingTwiceDoesNotDoubleTheListeners) {
    LoggingItem* item = Spawn();
    // Spawning has already initialised the item once, so a second subscription would log
    // "StartWave" twice.
    item->Init();
    gameManager->StartWave();
    EXPECT_EQ(item->heard, (std::vector<std::string>{"StartWave"}));
}

TEST_F(GameItemTest, AnItemNeverInitialisedNeverListens) {
    auto& tpl = *definition.ItemPrefab;
    // Goes through the container instead of the spawn manager, so the item is created but Init is
    // not called. This shows that listening starts with Init and not with creation.
    auto* item = e.activeScene()->container().Instantiate(tpl, {}).GetComponent<LoggingItem>();
    gameManager->StartWave();
    EXPECT_TRUE(item->heard.empty());
}

// The caller gets null, and the one message quotes the definition's id so that the faulty entry
// can be found.
TEST_F(GameItemTest, ADefinitionWithoutTemplateSpawnsNothingAndSaysWhich) {
    game::GameItemSO bare;
    bare.Id = "ghost";
    EXPECT_EQ(spawner->SpawnItem(bare, {}), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"ghost\""), std::string::npos) << messages[0];
}

TEST_F(GameItemTest, ATemplateWithoutAGameItemSpawnsNothingAndLeavesNothing) {
    game::GameItemSO hollow;
    hollow.Id = "hollow";
    // With a null builder the template yields an object without components, so the fault shows
    // only after the object has been made.
    hollow.ItemPrefab = std::make_shared<engine::ObjectTemplate>("Hollow", nullptr);
    EXPECT_EQ(spawner->SpawnItem(hollow, {}), nullptr);
    // Removal may take until the frame runs, so the search for a leftover object comes after it.
    e.Step();
    EXPECT_EQ(e.activeScene()->Find("Hollow"), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"hollow\""), std::string::npos) << messages[0];
}

}  // namespace
