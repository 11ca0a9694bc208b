// The authored unit and weapon templates: each builds, refers back to the definition that names it, and
// carries the pieces a fighter needs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/HealthBar.h"
#include "game/app/GameContent.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/HealthEnemy.h"
#include "game/combat/HealthUI.h"
#include "game/combat/LevelStars.h"
#include "game/combat/UnitRange.h"
#include "game/combat/UnitTemplates.h"
#include "game/combat/Weapon.h"
#include "game/scene/WeaponSO.h"
#include "support/TestScene.h"

namespace {

// Builds units from the real authored content and inspects the objects that come out. The content
// is loaded once and shared by the whole suite through a static pointer, while each test gets its
// own engine and an empty scene. Build instantiates a definition's prefab through the scene's
// container. Whatever the engine reports on the way is collected in messages, so a test can
// require that building caused no complaint.
class UnitTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = new game::GameContent(COGWORK_TEST_CONTENT_DIR); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        // The sink is set before the scene is loaded, so messages from loading are kept as well.
        e.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
        scene = &testing_support::LoadScene(e, [](engine::Scene&) {});
    }
    engine::GameObject& Build(const game::GameItemSO& so) {
        return scene->container().Instantiate(*so.ItemPrefab, {});
    }
    static game::GameContent* content;
    engine::Engine e;
    engine::Scene* scene = nullptr;
    std::vector<std::string> messages;
};
game::GameContent* UnitTemplatesTest::content = nullptr;

TEST_F(UnitTemplatesTest, EveryUnitTemplateIsAFighterOfItsOwnDefinition) {
    // Both lists are gathered as pointers to the common base, so one loop can hold employees and
    // enemies to the same rules.
    std::vector<const game::UnitSO*> units(content->defs().Employees().begin(), content->defs().Employees().end());
    units.insert(units.end(), content->defs().Enemies().begin(), content->defs().Enemies().end());
    // With no units the loop below would pass without checking anything.
    ASSERT_FALSE(units.empty());
    for (const game::UnitSO* so : units) {
        SCOPED_TRACE(so->Id);
        ASSERT_TRUE(so->ItemPrefab);
        engine::GameObject& obj = Build(*so);
        auto* unit = obj.GetComponent<game::UnitBase>();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->ItemSO, so);
        // Init is called by hand, before the unit is asked which side it is on.
        unit->Init();
        EXPECT_EQ(unit->IsEnemy(), dynamic_cast<const game::EnemyUnitSO*>(so) != nullptr);
        // Holds in both directions: an enemy must have HealthEnemy, and an employee must not.
        EXPECT_EQ(obj.GetComponent<game::HealthEnemy>() != nullptr, unit->IsEnemy());
        EXPECT_NE(obj.GetComponentInChildren<engine::Animator>(true), nullptr);
        EXPECT_NE(obj.GetComponentInChildren<game::AnimEvents>(true), nullptr);
        EXPECT_NE(obj.GetComponentInChildren<game::LevelStars>(true), nullptr);
        // Passing true lets the search reach inactive children. The bar has to be found while it
        // is still switched off.
        auto* bar = obj.GetComponentInChildren<engine::HealthBar>(true);
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->gameObject().activeSelf()) << "hidden until the first blow";
        // Units that are not ranged skip this step. For the others, the weapon's own prefab must
        // build into something with a Weapon on it.
        if (auto* ranged = dynamic_cast<game::UnitRange*>(unit)) {
            ASSERT_NE(ranged->_WeaponSO, nullptr);
            EXPECT_NE(Build(*ranged->_WeaponSO).GetComponent<game::Weapon>(), nullptr);
        }
    }
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(UnitTemplatesTest, EnemiesAndEmployeesLookDifferent) {
    for (const game::UnitSO* enemy : content->defs().Enemies())
        for (const game::UnitSO* employee : content->defs().Employees()) {
            auto* a = Build(*enemy).FindChild("Figure")->GetComponent<engine::SpriteRenderer>();
            auto* b = Build(*employee).FindChild("Figure")->GetComponent<engine::SpriteRenderer>();
            // Compares the sprites of every enemy with those of every employee, so one shared
            // picture anywhere fails the test.
            EXPECT_NE(a->sprite, b->sprite);
        }
}

TEST_F(UnitTemplatesTest, TheDieEffectIsAuthored) {
    auto list = game::AuthoredVfxList(*content);
    auto die = std::find_if(list.begin(), list.end(), [](const game::Vfx& v) { return v.Name == "Die"; });
    // Must stop the test here, because the next line reads through the iterator.
    ASSERT_NE(die, list.end());
    EXPECT_TRUE(die->Prefab);
}

}  // namespace
