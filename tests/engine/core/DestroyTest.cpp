/*
 * Checks when destroyed objects and components really go, and in what order. A small component
 * writes its tag from OnDestroy into the fixture's vector, reached through a file-level pointer,
 * so a test can compare the order of deaths with the names it made. Destroy is called between
 * frames and the engine's step carries it out; Refs taken beforehand show whether the target is
 * still there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/core/Ref.h"
#include "support/TestScene.h"

namespace {

std::vector<std::string>* g_destroyed = nullptr;

class Mortal : public engine::Component {
  public:
    explicit Mortal(std::string tag) : _tag(std::move(tag)) {}
    engine::GameObject* takeAlong = nullptr;  // destroyed from this one's OnDestroy

  protected:
    void OnDestroy() override {
        if (g_destroyed) g_destroyed->push_back(_tag);
        // Asks for another destruction while one is being carried out, so the scene must still be
        // reachable from this hook.
        if (takeAlong) scene().Destroy(*takeAlong);
    }

  private:
    std::string _tag;
};

class DestroyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_destroyed = &destroyed;
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }
    // Runs before the fixture's members are torn down, so a hook called while the engine goes
    // finds null and logs nothing.
    void TearDown() override { g_destroyed = nullptr; }

    engine::GameObject& Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& obj = scene->CreateObject(name, parent);
        obj.AddComponent<Mortal>(name);
        return obj;
    }

    std::vector<std::string> destroyed;
    engine::Engine e;
    engine::Scene* scene = nullptr;
};

TEST_F(DestroyTest, DestroyingOneComponentKeepsItsObject) {
    engine::GameObject& obj = Make("x");
    auto* mortal = obj.GetComponent<Mortal>();
    engine::Ref<Mortal> ref(mortal);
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
    // The deepest object goes first: g, then its parent c, then p.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"g", "c", "p"}));
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(DestroyTest, DestroyingAParentAndItsChildInOneFrameDestroysEachOnce) {
    engine::GameObject& parent = Make("p");
    engine::GameObject& child = Make("c", &parent);
    scene->Destroy(child);
    scene->Destroy(parent);
    // The repeated request, and the child reached both directly and through its parent, must not
    // log a second death.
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

TEST_F(DestroyTest, DelayedDestroyCountsScaledTime) {
    engine::GameObject& obj = Make("x");
    engine::Ref<engine::GameObject> ref(&obj);
    e.time().timeScale = 0.5f;
    scene->Destroy(obj, 0.5f);
    // At half speed 0.5 s of scaled time takes 1 s, or 60 frames of 1/60 s, so after 59 the object
    // still stands.
    e.RunFrames(59);
    EXPECT_TRUE(ref);
    e.Step();
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
    engine::GameObject& obj = Make("x");
    scene->Destroy(obj, 0.5f);
    scene->Destroy(obj);
    // The delay would run out at frame 30, long after the object went in frame 1, and must then
    // find nothing to destroy.
    e.RunFrames(60);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"x"}));
}

}  // namespace
