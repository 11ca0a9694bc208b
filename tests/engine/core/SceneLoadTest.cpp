/*
 * Checks the ways an engine can change its scene: at the end of the frame, within the call itself,
 * or in the background over several frames with an operation object to poll. The shared fixture
 * registers two small scenes and starts in "Lobby", so the active scene's name shows whether a
 * switch has happened. Tests then advance frames by hand and read the operation's progress, isDone
 * and failed. A second fixture builds a scene from separate steps and counts both the steps and
 * the Awake calls, which tells building apart from activating. The last tests keep objects out of
 * the unloaded scene and check that their updates and routines go on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoader.h"

namespace {

// Counts its updates. The flag belongs to the test, because the component no longer exists when
// the test asks whether OnDestroy ran.
class Ticker : public engine::Component {
public:
    int updates = 0;
    bool* destroyedFlag = nullptr;

protected:
    void Update() override { ++updates; }
    void OnDestroy() override {
        if (destroyedFlag) *destroyedFlag = true;
    }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        e.sceneLoader().Register("Lobby", [](engine::Scene& s) { s.CreateObject("lobby object"); });
        e.sceneLoader().Register("SampleScene", [](engine::Scene& s) { s.CreateObject("battle object"); });
        // Loads within the call, so tests start in a live scene with no frame run. A failed ASSERT
        // in SetUp also stops the test body from running.
        ASSERT_TRUE(e.LoadSceneNow("Lobby"));
    }
    std::string ActiveName() const { return e.activeScene() ? e.activeScene()->name() : ""; }

    engine::Engine e;
    std::vector<std::string> messages;
};

TEST_F(SceneLoadTest, LoadByNameSwitchesAtTheEndOfTheFrame) {
    bool oldObjectDestroyed = false;
    auto& old = e.activeScene()->Find("lobby object")->AddComponent<Ticker>();
    old.destroyedFlag = &oldObjectDestroyed;
    // The call only asks for the switch. After the Step below, old refers to a destroyed
    // component, so from there on only the local flag may be read.
    ASSERT_TRUE(e.LoadScene("SampleScene"));
    EXPECT_EQ(ActiveName(), "Lobby") << "the current frame finishes in the old scene";
    e.Step();
    EXPECT_EQ(ActiveName(), "SampleScene");
    EXPECT_NE(e.activeScene()->Find("battle object"), nullptr);
    EXPECT_EQ(e.activeScene()->Find("lobby object"), nullptr);
    EXPECT_TRUE(oldObjectDestroyed);
}

struct UnknownLoadCase {
    const char* name;
    // A plain function pointer, so the lambdas given as cases must capture nothing. It returns
    // true if the load was accepted.
    bool (*load)(engine::Engine&, const std::string&);
};
// Test names in listings show the case, not its bytes.
void PrintTo(const UnknownLoadCase& c, std::ostream* os) { *os << c.name; }

class UnknownSceneTest : public SceneLoadTest, public ::testing::WithParamInterface<UnknownLoadCase> {};

TEST_P(UnknownSceneTest, IsRefusedWithAMessageNamingIt) {
    EXPECT_FALSE(GetParam().load(e, "Lobbby"));
    // The frames give a late switch or a repeated message time to show up; exactly one message is
    // expected after them.
    e.RunFrames(3);
    EXPECT_EQ(ActiveName(), "Lobby");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("\"Lobbby\""), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("no scene of that name"), std::string::npos) << messages[0];
}

INSTANTIATE_TEST_SUITE_P(
    SceneLoad, UnknownSceneTest,
    ::testing::Values(
        UnknownLoadCase{"AtEndOfFrame", [](engine::Engine& e, const std::string& n) { return e.LoadScene(n); }},
        UnknownLoadCase{"AtOnce", [](engine::Engine& e, const std::string& n) { return e.LoadSceneNow(n); }},
        UnknownLoadCase{"Async",
                        [](engine::Engine& e, const std::string& n) {
                            // This call returns an operation instead of a bool, so acceptance is
                            // read from failed before any frame runs.
                            auto op = e.LoadSceneAsync(n);
                            return !op->failed;
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoadTest, UnknownAsyncLoadIsDoneAndFailedAtOnce) {
    auto op = e.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
}

TEST_F(SceneLoadTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = e.LoadSceneAsync("SampleScene");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        e.Step();
        progress.push_back(op->progress);
    }
    // Progress climbs and holds at 0.9 while activation is held back.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(ActiveName(), "Lobby");

    op->allowSceneActivation = true;
    // One frame is enough here because the load had already reached 0.9 and was waiting only for
    // the flag.
    e.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(ActiveName(), "SampleScene");
}

TEST_F(SceneLoadTest, AsyncLoadWithActivationAllowedFinishesByItself) {
    auto op = e.LoadSceneAsync("SampleScene");
    // The limit of ten frames makes a load that never finishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !op->isDone; ++i) e.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(ActiveName(), "SampleScene");
}

// A scene of four build steps, each making one object with a component that counts its wake-ups.
class Woken : public engine::Component {
public:
    // Shared by all instances, so it can be read even after their scene or engine is gone. For the
    // same reason it carries over between tests and must be zeroed in SetUp.
    static inline int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class SteppedSceneTest : public SceneLoadTest {
protected:
    void SetUp() override {
        SceneLoadTest::SetUp();
        Woken::awakes = 0;
        e.sceneLoader().RegisterSteps("Stepped", [this](engine::Scene& scene) {
            std::vector<engine::SceneLoader::Step> steps;
            for (int i = 0; i < 4; ++i)
                steps.push_back([this, &scene, i] {
                    scene.CreateObject("part " + std::to_string(i)).AddComponent<Woken>();
                    ++stepsRun;
                });
            return steps;
        });
    }
    int stepsRun = 0;
};

TEST_F(SteppedSceneTest, BackgroundLoadRunsOneStepAFrameAndReportsTheBuiltShare) {
    auto op = e.LoadSceneAsync("Stepped");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        e.Step();
        progress.push_back(op->progress);
    }
    EXPECT_EQ(stepsRun, 4);
    // Building fills the range up to 0.9, so each of the four steps adds 0.9 / 4 = 0.225. Frames
    // five and six have no step left and stay at 0.9.
    const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], expected[i]) << "frame " << i;
    EXPECT_EQ(ActiveName(), "Lobby") << "held back, the old scene stays active";
    EXPECT_EQ(Woken::awakes, 0) << "nothing in a scene being built wakes";
    EXPECT_EQ(e.FindObjectOfType<Woken>(true), nullptr) << "a scene being built is not searched";

    op->allowSceneActivation = true;
    e.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(ActiveName(), "Stepped");
    // All four components wake in the frame that activates the scene, not in the frames that built
    // them.
    EXPECT_EQ(Woken::awakes, 4);
    EXPECT_NE(e.activeScene()->Find("part 3"), nullptr);
}

TEST_F(SteppedSceneTest, LoadAtOnceRunsEveryStep) {
    ASSERT_TRUE(e.LoadSceneNow("Stepped"));
    EXPECT_EQ(stepsRun, 4);
    EXPECT_EQ(Woken::awakes, 4);
    EXPECT_EQ(ActiveName(), "Stepped");
}

TEST_F(SteppedSceneTest, EngineEndingMidLoadWakesNothing) {
    {
        // The inner scope destroys this engine after one frame, when only the first of its two
        // steps has run, so a half-built scene is torn down.
        engine::Engine other;
        other.sceneLoader().RegisterSteps("Stepped", [](engine::Scene& scene) {
            return std::vector<engine::SceneLoader::Step>{[&scene] { scene.CreateObject("a").AddComponent<Woken>(); },
                                                          [&scene] { scene.CreateObject("b").AddComponent<Woken>(); }};
        });
        other.LoadSceneAsync("Stepped");
        other.Step();
    }
    EXPECT_EQ(Woken::awakes, 0);
}

TEST_F(SteppedSceneTest, FailingStepFailsTheLoadAndKeepsTheActiveScene) {
    e.sceneLoader().RegisterSteps("Broken", [](engine::Scene& scene) {
        return std::vector<engine::SceneLoader::Step>{[&scene] { scene.CreateObject("a").AddComponent<Woken>(); },
                                                      [] { throw std::runtime_error("bad layout"); }};
    });
    auto op = e.LoadSceneAsync("Broken");
    e.Step();
    // The first frame ran the good step; this one runs the throwing step. The exception reaches
    // the caller of Step, and the operation must already be marked done and failed by then.
    EXPECT_THROW(e.Step(), std::runtime_error);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(ActiveName(), "Lobby");
    // The engine must still run frames after the failure, and the object made by the first step
    // must never wake.
    e.RunFrames(2);
    EXPECT_EQ(Woken::awakes, 0);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveLoadsAndKeepUpdating) {
    engine::GameObject& kept = e.activeScene()->CreateObject("kept");
    engine::GameObject& child = kept.CreateChild("child");
    auto& ticker = child.AddComponent<Ticker>();
    engine::Ref<engine::GameObject> keptRef(&kept);
    e.DontDestroyOnLoad(child);  // keeps its whole root
    e.LoadSceneNow("SampleScene");
    e.LoadSceneNow("Lobby");
    // Checked through the Ref first, since the plain references used below would dangle if the
    // object had been destroyed.
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(&kept.scene(), &e.persistentScene());
    EXPECT_EQ(&child.scene(), &e.persistentScene());
    int before = ticker.updates;
    e.RunFrames(3);
    EXPECT_EQ(ticker.updates, before + 3);
    EXPECT_EQ(e.FindObjectOfType<Ticker>(), &ticker);
}

TEST_F(SceneLoadTest, KeptObjectKeepsItsRoutinesAcrossALoad) {
    struct Waiter : engine::Component {
        bool done = false;
        engine::Routine WaitASecond() {
            co_await engine::Wait(1);
            done = true;
        }
    };
    engine::GameObject& kept = e.activeScene()->CreateObject("kept");
    auto& waiter = kept.AddComponent<Waiter>();
    e.DontDestroyOnLoad(kept);
    waiter.StartRoutine(waiter.WaitASecond());
    e.LoadScene("SampleScene");
    // The switch comes at the end of the first of these frames, so the one-second wait begins in
    // one scene and has to finish in another.
    e.RunFrames(60);
    EXPECT_EQ(ActiveName(), "SampleScene");
    EXPECT_TRUE(waiter.done);
}

}  // namespace
