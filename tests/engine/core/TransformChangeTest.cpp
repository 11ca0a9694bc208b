/*
 * Checks that the newest-change stamp of a transform, taken over itself and its parents, grows
 * when a change can move the transform and stays put otherwise. Each case gets the same tree,
 * grand above parent above self, with other as a separate root. It makes one change, and the test
 * compares the stamp of self before and after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/loop/Engine.h"
#include "support/TestScene.h"

namespace {

// What is kept from a transform (a collider's placement in the physics world) is kept until the newest
// change along its chain of parents moves, so every change that can move it must move that stamp.
struct ChangeCase {
    // Also serves as the test's name in the listing, so it must be unique and hold only letters
    // and digits.
    std::string name;
    std::function<void(engine::GameObject& grand, engine::GameObject& parent, engine::GameObject& self,
                       engine::GameObject& other)>
        change;
    bool moves;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class TransformChangeTest : public ::testing::TestWithParam<ChangeCase> {
protected:
    engine::Engine e;
};

TEST_P(TransformChangeTest, NewestChangeInChainMovesExactlyWithTheChain) {
    auto& s = testing_support::LoadScene(e, [](engine::Scene&) {});
    engine::GameObject& grand = s.CreateObject("grand");
    engine::GameObject& parent = grand.CreateChild("parent");
    engine::GameObject& self = parent.CreateChild("self");
    engine::GameObject& other = s.CreateObject("other");
    // Read after the tree is complete, so that creating and parenting the objects does not count
    // as the change under test.
    std::uint64_t before = self.transform().NewestChangeInChain();
    GetParam().change(grand, parent, self, other);
    std::uint64_t after = self.transform().NewestChangeInChain();
    if (GetParam().moves) {
        EXPECT_GT(after, before);
    } else {
        // Equality matters as much as growth: a stamp that moved without need would throw away
        // kept values that are still right.
        EXPECT_EQ(after, before);
    }
}

// In MovedUnderAnother the chain shrinks from self, parent and grand to self and other, yet its
// newest stamp must still exceed that of the old chain. The same holds when parent leaves grand.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    ::testing::Values(
        ChangeCase{"OwnLocalPosition",
                   [](auto&, auto&, auto& self, auto&) {
                       self.transform().SetLocalPosition({1, 0, 0});
                   },
                   true},
        ChangeCase{"OwnWorldPosition",
                   [](auto&, auto&, auto& self, auto&) {
                       self.transform().SetPosition({1, 2, 0});
                   },
                   true},
        ChangeCase{"OwnTurn", [](auto&, auto&, auto& self, auto&) { self.transform().SetLocalRotationZ(30); }, true},
        ChangeCase{"OwnAngles",
                   [](auto&, auto&, auto& self, auto&) {
                       self.transform().SetLocalEulerAngles({0, 0, 45});
                   },
                   true},
        ChangeCase{"ParentScale",
                   [](auto&, auto& parent, auto&, auto&) {
                       // No setter of self runs here, so the change has to be noticed through the
                       // parent.
                       parent.transform().SetLocalScale({2, 2, 1});
                   },
                   true},
        ChangeCase{"GrandparentTurn", [](auto& grand, auto&, auto&, auto&) { grand.transform().SetLocalRotationZ(90); },
                   true},
        ChangeCase{"MovedUnderAnother", [](auto&, auto&, auto& self, auto& other) { self.SetParent(&other); }, true},
        ChangeCase{"ParentMovedToTheRoot", [](auto&, auto& parent, auto&, auto&) { parent.SetParent(nullptr); }, true},
        ChangeCase{"OtherObjectMoved",
                   [](auto&, auto&, auto&, auto& other) {
                       // A root outside the chain of self, so even a real move must leave the
                       // stamp alone.
                       other.transform().SetPosition({5, 5, 0});
                   },
                   false},
        ChangeCase{"OnlyRead",
                   [](auto&, auto&, auto& self, auto&) {
                       (void)self.transform().position();
                       (void)self.transform().lossyScale();
                   },
                   false},
        ChangeCase{"ChildAdded", [](auto&, auto&, auto& self, auto&) { self.CreateChild("child"); }, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

}  // namespace
