/*
 * Checks how objects and components leave a running scene. Scene::Destroy without a delay only
 * marks its target; the next Engine::Step calls OnDestroy and empties the Refs, so the tests call
 * Destroy, step, and compare what was recorded. Mortal writes its tag to the fixture's vector
 * through a global pointer, which shows the order of deaths. Ticker writes to a log local to the
 * test, which shows who still runs and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/core/Ref.h"
#include "support/TestScene.h"

namespace {

// Null outside a test's SetUp and TearDown, so deaths during engine teardown are not recorded.
std::vector<std::string>* g_destroyed = nullptr;

class Mortal : public engine::Component {
  public:
    explicit Mortal(std::string tag) : _tag(std::move(tag)) {}
    engine::GameObject* takeAlong = nullptr;  // destroyed from this one's OnDestroy

  protected:
    void OnDestroy() override {
        if (g_destroyed) g_destroyed->push_back(_tag);
        // Calls Destroy while a destruction pass is already running, so the scene has to accept
        // new entries in the middle of that pass.
        if (takeAlong) scene().Destroy(*takeAlong);
    }

  private:
    std::string _tag;
};


// Runs every frame and says so; its place in the frame is its order, which may be changed after adding.
class Ticker : public engine::Component {
  public:
    Ticker(std::string tag, int order, std::vector<std::string>& log) : _tag(std::move(tag)), order(order), _log(log) {}
    int ExecutionOrder() const override { return order; }
    const std::string& tag() const { return _tag; }

  protected:
    void Start() override { _log.push_back("start " + _tag); }
    void Update() override { _log.push_back(_tag); }
    // Empty, but overriding it is enough to enter the LateUpdate list; FixedUpdate is not
    // overridden, so its list can be checked to stay empty.
    void LateUpdate() override {}

  private:
    std::string _tag;

  public:
    int order;

  private:
    std::vector<std::string>& _log;
};

std::vector<std::string> TagsOf(const std::vector<engine::Component*>& list) {
    std::vector<std::string> tags;
    for (engine::Component* c : list)
        if (auto* t = dynamic_cast<Ticker*>(c)) tags.push_back(t->tag());
    return tags;
}

class DestroyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_destroyed = &destroyed;
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }
    void TearDown() override { g_destroyed = nullptr; }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& obj = scene->CreateObject(name, parent);
        obj.AddComponent<Mortal>(name);
        return obj;
    }

    // Declared before the engine, so it is destroyed after it.
    std::vector<std::string> destroyed;
    engine::Engine e;
    engine::Scene* scene = nullptr;
};

TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObject) {
    engine::GameObject& obj = Make("x");
    auto* mortal = obj.GetComponent<Mortal>();
    engine::Ref<Mortal> ref(mortal);
    // From here until the step the component is hidden from GetComponent but still exists, so the
    // Ref stays set.
    scene->Destroy(*mortal);
    EXPECT_EQ(obj.GetComponent<Mortal>(), nullptr) << "a component being destroyed is no longer found";
    EXPECT_TRUE(ref);
    e.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"x"}));
    EXPECT_NE(scene->Find("x"), nullptr);
}

TEST_F(DestroyTest, ReferencesToChildrenEmptyWithTheirParent) {
    engine::GameObject& parent = Make("p");
    engine::GameObject& child = Make("c", &parent);
    engine::GameObject& grandchild = Make("g", &child);
    engine::Ref<engine::GameObject> childRef(&child), grandchildRef(&grandchild);
    engine::Ref<Mortal> grandchildComponent(grandchild.GetComponent<Mortal>());
    scene->Destroy(parent);
    e.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildRef);
    EXPECT_FALSE(grandchildComponent);
    // Deepest first: a parent's OnDestroy runs after those of its children.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"g", "c", "p"}));
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

// Three requests cover two objects: the child is asked for by itself and through its parent, the
// parent twice. Two entries in the record show that repeats are dropped.
TEST_F(DestroyTest, DestroyingAParentAndItsChildInOneFrameDestroysEachOnce) {
    engine::GameObject& parent = Make("p");
    engine::GameObject& child = Make("c", &parent);
    scene->Destroy(child);
    scene->Destroy(parent);
    scene->Destroy(parent);
    e.Step();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "p"}));
}

TEST_F(DestroyTest, AnObjectDestroyedFromOnDestroyGoesInTheSameFrame) {
    engine::GameObject& first = Make("first");
    engine::GameObject& second = Make("second");
    first.GetComponent<Mortal>()->takeAlong = &second;
    engine::Ref<engine::GameObject> secondRef(&second);
    scene->Destroy(first);
    e.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first", "second"}));
}

// At half speed, 0.5 s of scaled time takes 1 s of unscaled time, or 60 frames of 1/60 s. After 59
// frames about 0.492 s have counted, so the object is still there; the 60th completes the delay.
TEST_F(DestroyTest, DelayedDestroyCountsScaledTime) {
    engine::GameObject& obj = Make("x");
    engine::Ref<engine::GameObject> ref(&obj);
    e.time().timeScale = 0.5f;
    scene->Destroy(obj, 0.5f);
    e.RunFrames(59);
    EXPECT_TRUE(ref);
    e.Step();
    EXPECT_FALSE(ref);
}

// The second call removes the object in the first frame while the delayed request is still
// pending; 60 frames carry the clock past 0.5 s, when that request must find nothing to do.
TEST_F(DestroyTest, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
    engine::GameObject& obj = Make("x");
    scene->Destroy(obj, 0.5f);
    scene->Destroy(obj);
    e.RunFrames(60);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"x"}));
}

TEST_F(DestroyTest, TreesDestroyedTogetherLeaveTheOthersRunningInOrder) {
    std::vector<std::string> log;
    // Orders interleave the trees, so what is left closes up from several places in each list.
    const int orders[] = {2, -1, 0, 2, -1, 1};
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < 6; ++i) {
        std::string name = "r" + std::to_string(i);
        engine::GameObject& root = scene->CreateObject(name);
        root.AddComponent<Ticker>(name, orders[i], log);
        engine::GameObject& child = root.CreateChild(name + "c");
        // Children take the orders backwards: r0 has 2 and r0c has 1, while r1 and r1c both have
        // -1.
        child.AddComponent<Ticker>(name + "c", orders[5 - i], log);
        roots.push_back(&root);
    }
    e.Step();
    scene->Destroy(*roots[1]);
    scene->Destroy(*roots[3]);
    scene->Destroy(*roots[4]->transform().GetChild(0)->gameObject().GetComponent<Ticker>());
    e.Step();
    log.clear();
    e.Step();
    // By order, then by creation: r4c went alone, r1 and r3 with their children.
    const std::vector<std::string> left{"r4", "r2", "r0c", "r5", "r0", "r2c", "r5c"};
    EXPECT_EQ(log, left);
    EXPECT_EQ(TagsOf(scene->liveComponents()), left);
    EXPECT_EQ(TagsOf(scene->liveRunning(engine::FrameHook::Update)), left);
    EXPECT_EQ(TagsOf(scene->liveRunning(engine::FrameHook::LateUpdate)), left);
    EXPECT_TRUE(TagsOf(scene->liveRunning(engine::FrameHook::FixedUpdate)).empty());
}

// The lists were sorted with a at 0, b at 1 and c at 2. Once a reports 5, a search by order would
// look past c and miss it, so removal must not rely on the current order alone.
TEST_F(DestroyTest, AComponentWhoseOrderChangedAfterAddingStillLeavesEveryList) {
    std::vector<std::string> log;
    engine::GameObject& root = scene->CreateObject("a");
    auto& moved = root.AddComponent<Ticker>("a", 0, log);
    root.CreateChild("b").AddComponent<Ticker>("b", 1, log);
    scene->CreateObject("c").AddComponent<Ticker>("c", 2, log);
    e.Step();
    moved.order = 5;  // its place in the sorted lists no longer matches its order
    scene->Destroy(root);
    e.Step();
    log.clear();
    e.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"c"}));
    EXPECT_EQ(TagsOf(scene->liveComponents()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(TagsOf(scene->liveRunning(engine::FrameHook::Update)), (std::vector<std::string>{"c"}));
}

TEST_F(DestroyTest, ATreeDestroyedWhileWaitingToStartLeavesTheWaitingList) {
    std::vector<std::string> log;
    scene->CreateObject("keep").AddComponent<Ticker>("keep", 0, log);
    engine::GameObject& hidden = scene->CreateObject("hidden");
    hidden.AddComponent<Ticker>("hidden", -1, log);
    hidden.CreateChild("hiddenc").AddComponent<Ticker>("hiddenc", 1, log);
    hidden.SetActive(false);  // woken, but never shown: it waits for its first frame
    e.Step();
    // keep has started and left the list; the two hidden ones wait in execution order, -1 before
    // 1.
    EXPECT_EQ(TagsOf(scene->waitingForStart()), (std::vector<std::string>{"hidden", "hiddenc"}));
    scene->Destroy(hidden);
    e.Step();
    EXPECT_TRUE(scene->waitingForStart().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"start keep", "keep", "keep"}));
}

}  // namespace
