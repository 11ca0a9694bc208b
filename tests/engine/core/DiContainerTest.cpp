/*
 * Checks how services reach components: an installer binds instances into the scene's container,
 * components pull them out in Inject, and Awake follows with the fields already filled. The first
 * fixture builds a scene with consumers made on either side of the installer. The second adds a
 * template and checks that instantiating it injects and wakes the whole new hierarchy inside the
 * call, even while the scene itself is waking. Lookups go by the exact type bound, and a type
 * nobody bound gives null.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Installer.h"
#include "engine/core/ObjectTemplate.h"
#include "support/TestScene.h"

namespace {

using engine::DiContainer;

class Clock : public engine::Component {};
class Radio : public engine::Component {};
class FancyClock : public Clock {};

// Records what it had been given by the time each of its hooks ran.
class Consumer : public engine::Component {
  public:
    Clock* clock = nullptr;
    DiContainer* container = nullptr;
    bool clockAtAwake = false;
    int injections = 0;

    // Counts its calls so that a test can tell one injection from two, and uses TryResolve so that
    // a missing service leaves null in the field.
    void Inject(DiContainer& c) override {
        ++injections;
        clock = c.TryResolve<Clock>();
        container = c.TryResolve<DiContainer>();
    }

  protected:
    // Stores what was true at this moment; looking at the clock later could not show whether it
    // came before or after waking.
    void Awake() override { clockAtAwake = clock != nullptr; }
};

// Subclasses state their own fields after their base's.
class RadioConsumer : public Consumer {
  public:
    Radio* radio = nullptr;
    void Inject(DiContainer& c) override {
        // Without this call the clock and container would stay null and the injection would not be
        // counted.
        Consumer::Inject(c);
        radio = c.TryResolve<Radio>();
    }
};

class TestInstaller : public engine::Installer {
  public:
    Clock* clock = nullptr;
    Radio* radio = nullptr;
    void InstallBindings(DiContainer& c) override {
        // A service left null is skipped, so a scene may offer a clock without a radio.
        if (clock) c.BindInstance(*clock);
        if (radio) c.BindInstance(*radio);
    }
};

class DiContainerTest : public ::testing::Test {
  protected:
    // A scene whose installer binds one clock and one radio, with consumers made before and after it.
    engine::Scene& LoadServiceScene() {
        return testing_support::LoadScene(e, [this](engine::Scene& s) {
            // Made before the installer and the services exist, so it gets them only if injection
            // waits until the scene is built.
            early = &s.CreateObject("early").AddComponent<RadioConsumer>();
            auto& installer = s.CreateObject("installer").AddComponent<TestInstaller>();
            // The installer's fields are filled after it was added, which works because its
            // bindings are installed later than this function's assignments.
            installer.clock = clock = &s.CreateObject("clock").AddComponent<Clock>();
            installer.radio = radio = &s.CreateObject("radio").AddComponent<Radio>();
            late = &s.CreateObject("late").CreateChild("deep").AddComponent<Consumer>();
        });
    }

    engine::Engine e;
    Clock* clock = nullptr;
    Radio* radio = nullptr;
    RadioConsumer* early = nullptr;
    Consumer* late = nullptr;
};

TEST_F(DiContainerTest, EverySceneComponentIsInjectedOnceBeforeAnyAwake) {
    LoadServiceScene();
    // The cast gives both list entries one type, without which the braced list could not be
    // deduced.
    for (Consumer* c : {static_cast<Consumer*>(early), late}) {
        EXPECT_EQ(c->clock, clock);
        EXPECT_TRUE(c->clockAtAwake) << "the service must be there before the component wakes";
        EXPECT_EQ(c->injections, 1);
    }
    EXPECT_EQ(early->radio, radio);
}

TEST_F(DiContainerTest, TheContainerOffersItself) {
    engine::Scene& s = LoadServiceScene();
    EXPECT_EQ(late->container, &s.container());
    EXPECT_EQ(s.container().TryResolve<DiContainer>(), &s.container());
}

TEST_F(DiContainerTest, ResolvesByTheBoundTypeOnly) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& fancy = s.CreateObject("fancy").AddComponent<FancyClock>();
    s.container().BindInstance(fancy);
    EXPECT_EQ(s.container().TryResolve<FancyClock>(), &fancy);
    // Bound as the derived type, it is not offered for its base.
    EXPECT_EQ(s.container().TryResolve<Clock>(), nullptr);
}

TEST_F(DiContainerTest, AMissingBindingResolvesToNull) {
    auto& s = testing_support::LoadScene(
        e, [](engine::Scene& scene) { scene.CreateObject("consumer").AddComponent<Consumer>(); });
    auto* consumer = s.FindObjectOfType<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(consumer->clock, nullptr);
    EXPECT_FALSE(consumer->clockAtAwake);
    EXPECT_EQ(s.container().TryResolve<Radio>(), nullptr);
}

TEST_F(DiContainerTest, BindingATypeTwiceIsRefused) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    auto& a = s.CreateObject("a").AddComponent<Clock>();
    auto& b = s.CreateObject("b").AddComponent<Clock>();
    s.container().BindInstance(a);
    EXPECT_THROW(s.container().BindInstance(b), std::logic_error);
    // The refused binding leaves the first one in place.
    EXPECT_EQ(s.container().TryResolve<Clock>(), &a);
}

class InstantiateTest : public DiContainerTest {
  protected:
    void SetUp() override {
        scene = &LoadServiceScene();
        // The builder runs on a fresh root for each instance and adds a child, so the tests can
        // see whether injection reaches below the root.
        tpl = std::make_shared<engine::ObjectTemplate>("Thing", [](engine::GameObject& root) {
            root.AddComponent<Consumer>();
            root.CreateChild("part").AddComponent<RadioConsumer>();
        });
    }
    engine::Scene* scene = nullptr;
    engine::TemplatePtr tpl;
};

TEST_F(InstantiateTest, InjectsAndWakesTheWholeNewHierarchyBeforeReturning) {
    // No frame is stepped before the checks, so injection and Awake must have happened inside this
    // call.
    engine::GameObject& obj = scene->container().Instantiate(*tpl, {1, 2, 0});
    auto* root = obj.GetComponent<Consumer>();
    auto* part = obj.FindChild("part")->GetComponent<RadioConsumer>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(root->clockAtAwake);
    EXPECT_TRUE(part->clockAtAwake);
    EXPECT_EQ(part->radio, radio);
    EXPECT_EQ(root->injections, 1);
    EXPECT_EQ(obj.name(), "Thing");
}

TEST_F(InstantiateTest, TwoInstancesOfOneTemplateAreIndependent) {
    engine::GameObject& a = scene->container().Instantiate(*tpl, {0, 0, 0});
    engine::GameObject& b = scene->container().Instantiate(*tpl, {5, 0, 0});
    EXPECT_NE(&a, &b);
    EXPECT_NE(a.GetComponent<Consumer>(), b.GetComponent<Consumer>());
    EXPECT_FLOAT_EQ(a.transform().position().x, 0);
    EXPECT_FLOAT_EQ(b.transform().position().x, 5);
}

TEST_F(InstantiateTest, PositionAndRotationAreInTheWorldUnderAParent) {
    engine::GameObject& parent = scene->CreateObject("parent");
    // A moved, turned and scaled parent tells world from local values. The world point (1, 2) lies
    // (-9, 6) from the parent; turned back by 90 degrees that is (6, 9), and halved for the scale
    // (3, 4.5). The local angle is 30 - 90 = -60. Treating the arguments as local would fail the
    // checks below.
    parent.transform().SetPosition({10, -4, 0});
    parent.transform().SetLocalRotationZ(90);
    parent.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& obj = scene->container().Instantiate(*tpl, {1, 2, 0}, 30, &parent.transform());
    EXPECT_EQ(obj.parent(), &parent);
    engine::Vec3 p = obj.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(obj.transform().rotationZ(), 30, 1e-4);
}

TEST_F(InstantiateTest, WithoutAParentTheObjectIsARootOfTheScene) {
    engine::GameObject& obj = scene->container().Instantiate(*tpl, {3, 4, -0.01f}, 45);
    EXPECT_EQ(obj.parent(), nullptr);
    // A new root is appended, so it is the last in the list.
    EXPECT_EQ(scene->roots().back().get(), &obj);
    EXPECT_FLOAT_EQ(obj.transform().position().z, -0.01f);
    EXPECT_FLOAT_EQ(obj.transform().rotationZ(), 45);
}

struct Spawner : engine::Component {
    engine::TemplatePtr tpl;
    engine::GameObject* made = nullptr;
    // Instantiates in the middle of the scene's own waking, so the bindings must be in place
    // before the first Awake.
    void Awake() override { made = &scene().container().Instantiate(*tpl, {0, 0, 0}); }
};

TEST_F(InstantiateTest, ObjectsInstantiatedWhileTheSceneWakesAreInjectedToo) {
    testing_support::LoadScene(
        e,
        [this](engine::Scene& s) {
            auto& installer = s.CreateObject("installer").AddComponent<TestInstaller>();
            installer.clock = clock = &s.CreateObject("clock").AddComponent<Clock>();
            // The template is set after the component is added; Awake reads it, so waking must
            // wait for the scene to be built.
            s.CreateObject("spawner").AddComponent<Spawner>().tpl = tpl;
        },
        "Spawning");
    // Asks the engine for the scene, since `scene` still points to the one loaded in SetUp.
    auto* spawner = e.activeScene()->FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_TRUE(spawner->made->GetComponent<Consumer>()->clockAtAwake);
    EXPECT_EQ(spawner->made->GetComponent<Consumer>()->clock, clock);
}

}  // namespace
