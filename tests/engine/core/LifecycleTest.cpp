/*
 * Checks the life of a component from Awake to OnDestroy, and what hiding, reparenting and delayed
 * destruction do to it. A probe writes each hook it gets to the fixture's log through a file-level
 * pointer, and the tests compare that log or count updates. Building a scene or showing an object
 * wakes components at once, while Start, the updates and destruction need a step of the engine.
 * Other tests cover lookups, composed transforms and the application's pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "support/TestScene.h"

namespace {

std::vector<std::string>* g_log = nullptr;

class Probe : public engine::Component {
public:
    explicit Probe(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    int updates = 0;

protected:
    void Log(const char* what) {
        // The pointer is null once TearDown has run, so hooks called while the engine is torn down
        // write nothing.
        if (g_log) g_log->push_back(_tag + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        ++updates;
        Log("Update");
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    std::string _tag;
    int _order;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Must come before a scene is loaded, because waking already writes to the log.
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    engine::Engine e;
};

}  // namespace

TEST_F(LifecycleTest, ConstructionWakesInExecutionOrderThenRunsFramePhases) {
    testing_support::LoadScene(e, [](engine::Scene& s) {
        s.CreateObject("a").AddComponent<Probe>("a");
        s.CreateObject("store").AddComponent<Probe>("store", -2);
    });
    // The order -2 puts store first though it was added second. Each component gets Awake and
    // OnEnable together before the next one wakes.
    EXPECT_EQ(log, (std::vector<std::string>{"store:Awake", "store:OnEnable", "a:Awake", "a:OnEnable"}));
    log.clear();
    e.Step();
    // Here the phases are separate: a phase goes through both components before the next phase
    // begins.
    EXPECT_EQ(log, (std::vector<std::string>{"store:Start", "a:Start", "store:Update", "a:Update", "store:LateUpdate",
                                             "a:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndEmptiesReferences) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& obj = s.CreateObject("x");
    auto& probe = obj.AddComponent<Probe>("x");
    engine::Ref<engine::GameObject> ref(&obj);
    engine::Ref<Probe> probeRef(&probe);
    s.Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame ends
    e.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(log.back(), "x:OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyHappensAfterItsTime) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& obj = s.CreateObject("x");
    engine::Ref<engine::GameObject> ref(&obj);
    s.Destroy(obj, 0.5f);
    // 0.5 s is 30 frames of 1/60 s, so the object must outlast 29 and go in the next.
    e.RunFrames(29);
    EXPECT_TRUE(ref);
    e.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedFirst) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& parent = s.CreateObject("p");
    parent.AddComponent<Probe>("parent");
    parent.CreateChild("c").AddComponent<Probe>("child");
    log.clear();
    s.Destroy(parent);
    e.Step();
    std::vector<std::string> destroys;
    // The doomed object still runs its last frame, so the other hooks in the log are filtered out.
    for (auto& l : log)
        if (l.find("OnDestroy") != std::string::npos) destroys.push_back(l);
    EXPECT_EQ(destroys, (std::vector<std::string>{"child:OnDestroy", "parent:OnDestroy"}));
}

TEST_F(LifecycleTest, HidingStopsUpdatesAndShowingResumesThem) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& parent = s.CreateObject("p");
    auto& probe = parent.CreateChild("c").AddComponent<Probe>("c");
    e.Step();
    parent.SetActive(false);
    // OnDisable reaches the child inside the SetActive call on its parent, with no frame in
    // between.
    EXPECT_EQ(log.back(), "c:OnDisable");
    e.RunFrames(3);
    // The one update is from the first step; the three hidden frames add none.
    EXPECT_EQ(probe.updates, 1);
    parent.SetActive(true);
    EXPECT_EQ(log.back(), "c:OnEnable");
    e.Step();
    EXPECT_EQ(probe.updates, 2);
}

TEST_F(LifecycleTest, ObjectsCreatedHiddenWakeWhenFirstShown) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& obj = s.CreateObject("x");
    // Hidden before the component is added, so adding it does not wake it; Awake and OnEnable come
    // inside the later SetActive(true).
    obj.SetActive(false);
    obj.AddComponent<Probe>("x");
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(LifecycleTest, LookupsFindHiddenComponentsOnlyWhenAsked) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& root = s.CreateObject("r");
    engine::GameObject& hidden = root.CreateChild("h");
    hidden.AddComponent<Probe>("h");
    hidden.SetActive(false);
    // The plain lookups skip the hidden object; passing true includes it.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(s.FindObjectsOfType<Probe>().size(), 0u);
    EXPECT_EQ(s.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, ParentHierarchyComposesPositions) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& parent = s.CreateObject("p");
    parent.transform().SetPosition({1, 2, 0});
    parent.transform().SetLocalRotationZ(90);
    engine::GameObject& child = parent.CreateChild("c");
    child.transform().SetLocalPosition({1, 0, 0});
    // The quarter turn sends the local (1, 0) to (0, 1), and adding the parent's (1, 2) gives (1,
    // 3).
    engine::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 3.0f, 1e-5);
    // The way back: the world origin is (-1, -2) from the parent, and turning that by -90 degrees
    // gives the local (-2, 1).
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, 1.0f, 1e-5);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEveryComponent) {
    struct PauseProbe : engine::Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& p = s.CreateObject("x").AddComponent<PauseProbe>();
    // The hook is called directly by this switch; no frame is stepped.
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(false);
    EXPECT_EQ(p.seen, (std::vector<bool>{true, false}));
}

// The activity flag follows every change of the hierarchy, not only SetActive on the object itself.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsHidingAndReparenting) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& hidden = s.CreateObject("hidden");
    engine::GameObject& shown = s.CreateObject("shown");
    hidden.SetActive(false);
    // Made under a hidden parent, so it is inactive in the hierarchy though its own flag was never
    // cleared.
    engine::GameObject& bornHidden = hidden.CreateChild("bornHidden");
    engine::GameObject& child = shown.CreateChild("child");
    engine::GameObject& grandchild = child.CreateChild("grandchild");
    EXPECT_FALSE(bornHidden.activeInHierarchy());
    EXPECT_TRUE(grandchild.activeInHierarchy());

    // Moving the child must refresh its whole subtree, or the grandchild would still count as
    // shown.
    child.SetParent(&hidden);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy());

    hidden.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_TRUE(bornHidden.activeInHierarchy());

    grandchild.SetActive(false);
    // The child has left this object, so hiding it must not reach the child.
    shown.SetActive(false);
    // A null parent makes the child a root, and only its own flag then decides.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "its own flag is still off";
}

// A component added mid-frame joins the frame walks from the next walk on, once the merged list is made anew.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateRunsFromTheNextFrame) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    class Spawner : public engine::Component {
    public:
        Probe* made = nullptr;

    protected:
        void Update() override {
            // The check on `made` keeps it to one object, so the later count belongs to a single
            // probe.
            if (!made) made = &gameObject().scene().CreateObject("late").AddComponent<Probe>("late");
        }
    };
    auto& spawner = s.CreateObject("spawner").AddComponent<Spawner>();
    e.Step();
    ASSERT_NE(spawner.made, nullptr);
    // The probe was made inside this frame's Update walk and must not have joined it. The two
    // steps that follow give it two updates.
    EXPECT_EQ(spawner.made->updates, 0);
    e.Step();
    e.Step();
    EXPECT_EQ(spawner.made->updates, 2);
}
