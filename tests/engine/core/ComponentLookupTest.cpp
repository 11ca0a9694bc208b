#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "support/TestScene.h"

namespace {

// A family of component types with a side interface, so that look-ups go up, down and across.
struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
// Listener does not derive from Component, so within the two listener types it sits at its own
// address and a pointer to it has to be adjusted, not just reinterpreted.
struct Base : engine::Component {};
struct Derived : Base {};
struct DerivedListener : Derived, Listener {
    int Heard() const override { return 7; }
};
struct Other : engine::Component {};
struct OtherListener : Other, Listener {
    int Heard() const override { return 9; }
};

class ComponentLookupTest : public ::testing::Test {
protected:
    engine::Engine e;
    // Initialised from e, so it has to stay declared after it.
    engine::Scene& s = testing_support::LoadScene(e, [](engine::Scene&) {});
};

// Answers are kept per component type after the first look-up; every later one must still agree with
// dynamic_cast, for bases, the exact type, unrelated types and interfaces on the side.
TEST_F(ComponentLookupTest, KeptAnswersAgreeWithTheCastEveryTime) {
    engine::GameObject& obj = s.CreateObject("obj");
    // A braced list is evaluated from left to right, so the vector has the order in which the
    // components were added, and all[2] is the DerivedListener.
    std::vector<engine::Component*> all = {&obj.AddComponent<Base>(), &obj.AddComponent<Derived>(),
                                           &obj.AddComponent<DerivedListener>(), &obj.AddComponent<Other>(),
                                           &obj.AddComponent<OtherListener>()};
    // The first round makes the look-ups afresh; the later ones meet the answers already kept.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Base*> bases;
        std::vector<Derived*> derived;
        std::vector<Listener*> listeners;
        std::vector<Other*> others;
        for (engine::Component* c : all) {
            if (auto* b = dynamic_cast<Base*>(c)) bases.push_back(b);
            if (auto* d = dynamic_cast<Derived*>(c)) derived.push_back(d);
            if (auto* l = dynamic_cast<Listener*>(c)) listeners.push_back(l);
            if (auto* o = dynamic_cast<Other*>(c)) others.push_back(o);
        }
        EXPECT_EQ(obj.GetComponents<Base>(), bases);
        EXPECT_EQ(obj.GetComponents<Derived>(), derived);
        EXPECT_EQ(obj.GetComponents<Listener>(), listeners);
        EXPECT_EQ(obj.GetComponents<Other>(), others);
        EXPECT_EQ(obj.GetComponent<DerivedListener>(), dynamic_cast<DerivedListener*>(all[2]));
        ASSERT_EQ(listeners.size(), 2u);
        // 7 + 9. The virtual calls would go astray if a kept answer gave the component's address
        // instead of the interface's.
        EXPECT_EQ(listeners[0]->Heard() + listeners[1]->Heard(), 16) << "the side interface is reached whole";
    }
}

TEST_F(ComponentLookupTest, AFailedLookUpOnOneObjectDoesNotHideTheTypeOnAnother) {
    engine::GameObject& plain = s.CreateObject("plain");
    plain.AddComponent<Other>();
    // Asked first on purpose: this leaves a "no" behind for Other, which must not be applied to
    // OtherListener.
    EXPECT_EQ(plain.GetComponent<Listener>(), nullptr);
    engine::GameObject& listening = s.CreateObject("listening");
    auto& l = listening.AddComponent<OtherListener>();
    EXPECT_EQ(listening.GetComponent<Listener>(), static_cast<Listener*>(&l));
    EXPECT_EQ(plain.GetComponent<Listener>(), nullptr);
    // The derived OtherListener counts as an Other too, so both objects are found.
    EXPECT_EQ(s.FindObjectsOfType<Other>().size(), 2u);
}

// A search over every scene gives the active scene's objects root by root, each root's tree depth first,
// then the persistent scene's; hidden ones only when asked for.
TEST_F(ComponentLookupTest, FindingEveryObjectOfATypeWalksTheActiveSceneThenThePersistentOneInOrder) {
    engine::GameObject& first = s.CreateObject("first");
    auto& a = first.AddComponent<Other>();
    engine::GameObject& child = first.CreateChild("child");
    auto& b = child.AddComponent<OtherListener>();
    engine::GameObject& hidden = child.CreateChild("hidden");
    auto& h = hidden.AddComponent<Other>();
    hidden.SetActive(false);
    s.CreateObject("plain").AddComponent<Base>();
    engine::GameObject& kept = e.persistentScene().CreateObject("kept");
    auto& k = kept.AddComponent<Other>();
    engine::GameObject& last = s.CreateObject("last");
    auto& c = last.AddComponent<Other>();

    EXPECT_EQ(e.FindObjectsOfType<Other>(), (std::vector<Other*>{&a, &b, &c, &k}));
    EXPECT_EQ(e.FindObjectsOfType<Other>(true), (std::vector<Other*>{&a, &b, &h, &c, &k}));
    EXPECT_EQ(s.FindObjectsOfType<Other>(), (std::vector<Other*>{&a, &b, &c}));
    EXPECT_TRUE(e.FindObjectsOfType<Derived>().empty());
}

}  // namespace
