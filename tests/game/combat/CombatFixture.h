/*
 * Builds a playable lane without any asset files, so combat tests can spawn units and step real
 * frames. Loading the scene creates the managers and the ground and binds the managers for
 * injection; the templates are made afterwards, because they need the effect manager that the
 * scene provides. A test then defines a unit, spawns or lands it, and acts on it. Templates keep
 * plain references to definitions and to the fixture, so both must outlive every spawn made from
 * them.
 */
#pragma once
// A small battle lane for the combat tests: the battle's services, a ground to land on, and unit and
// weapon templates made from definitions the tests own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/DiContainer.h"
#include "engine/loop/Engine.h"
#include "engine/core/Installer.h"
#include "engine/particles/ParticleEffectTemplate.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/HealthBar.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/BasicHealthController.h"
#include "game/combat/HealthEnemy.h"
#include "game/combat/HealthUI.h"
#include "game/combat/InfoDamage.h"
#include "game/combat/LevelStars.h"
#include "game/combat/UnitAnimations.h"
#include "game/combat/UnitMelee.h"
#include "game/combat/UnitRange.h"
#include "game/combat/VFXManager.h"
#include "game/combat/WeaponBullet.h"
#include "game/combat/WeaponPierce.h"
#include "game/combat/WeaponThrowable.h"
#include "game/combat/WeaponThrowableMulti.h"
#include "game/economy/DonutManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/WaveManager.h"
#include "game/scene/EnemyUnitSO.h"
#include "game/scene/PlayerUnitSO.h"
#include "game/scene/SpawnManager.h"
#include "game/scene/WeaponSO.h"
#include "support/TestScene.h"

namespace combat_test {

using engine::Vec3;
using game::UnitBase;

// Lets a test put enemies in the waiting queue and pick the wave being fought.
class LaneWaveManager : public game::WaveManager {
public:
    // Stores only a reference to a unit spawned elsewhere; nothing is created or moved on the
    // lane.
    void Queue(UnitBase& unit) { _enemies.emplace_back(&unit); }
    // Writes the number directly, without starting a wave, so a test can get wave-dependent values
    // with no fight running.
    void SetCurrentWave(int wave) { _currentWave = wave; }
};

// Hands the lane's managers to the container. The pointers start out null and are dereferenced
// without a check, so each must be filled in while the scene is being built, before the bindings
// are installed.
class LaneInstaller : public engine::Installer {
public:
    game::GameManager* gameManager = nullptr;
    game::LevelManager* levelManager = nullptr;
    game::PlayerManager* playerManager = nullptr;
    game::DonutManager* donuts = nullptr;
    game::VFXManager* vfx = nullptr;
    game::SpawnManager* spawner = nullptr;
    void InstallBindings(engine::DiContainer& c) override {
        c.BindInstance(*gameManager);
        c.BindInstance(*levelManager);
        c.BindInstance(*playerManager);
        c.BindInstance(*donuts);
        c.BindInstance(*vfx);
        c.BindInstance(*spawner);
    }
};

class CombatFixture : public ::testing::Test {
protected:
    static constexpr float kGroundY = 0;

    // The order matters: BuildLane fills in `vfx` and the other manager pointers during the load,
    // and MakeTemplates writes through `vfx`.
    void SetUp() override {
        testing_support::LoadScene(e, [this](engine::Scene& s) { BuildLane(s); });
        scene = e.activeScene();
        MakeTemplates();
    }

    void BuildLane(engine::Scene& s) {
        auto& installer = s.CreateObject("Installer").AddComponent<LaneInstaller>();
        // Each chained assignment gives the same pointer to the installer, for binding, and to the
        // fixture, for the tests.
        installer.gameManager = gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
        engine::GameObject& levelObj = s.CreateObject("LevelManager");
        installer.levelManager = levelManager = &levelObj.AddComponent<game::LevelManager>();
        // The wave manager is a child of the level manager's object and is also linked by hand on
        // the next line. It has no binding of its own, so it is reached through the level manager.
        waves = &s.CreateObject("WaveManager", &levelObj).AddComponent<LaneWaveManager>();
        levelManager->_WaveManager = waves;
        installer.playerManager = player = &s.CreateObject("PlayerManager").AddComponent<game::PlayerManager>();
        installer.donuts = donuts = &s.CreateObject("DonutManager").AddComponent<game::DonutManager>();
        installer.vfx = vfx = &s.CreateObject("VFXManager").AddComponent<game::VFXManager>();
        installer.spawner = spawner = &s.CreateObject("SpawnManager").AddComponent<game::SpawnManager>();
        engine::GameObject& ground = s.CreateObject("Ground");
        // Units tell the ground by its tag, so a lane without it would leave them falling and
        // never activated.
        ground.SetTag("Ground");
        ground.transform().SetPosition({0, kGroundY, 0});
        ground.AddComponent<engine::BoxCollider2D>().size = {40, 0.2f};
    }

    void MakeTemplates() {
        engine::ParticleSettings puff;
        puff.burstCount = 3;
        dieEffect = engine::ParticleEffectTemplate::Create("Die puff", puff);
        // "Spark" is listed with no template on purpose, so a test can ask for a known name that
        // has nothing to show. "Die" is the effect that deaths are counted by.
        vfx->_VFXs = {{"Spark", nullptr}, {"Die", dieEffect}};
        infoDamage = std::make_shared<engine::ObjectTemplate>("Info", [](engine::GameObject& root) {
            auto& text = root.AddComponent<engine::WorldText>();
            root.AddComponent<game::InfoDamage>()._TextDamage = &text;
        });
        game::UnitAnimationTiming timing;
        timing.attackBlowAt = 0;  // the blow lands in the frame the attack starts
        controller = game::UnitAnimations::Make({}, timing, 0);
        // Each weapon definition owns its template, and the template points back to the definition
        // by plain reference, so the two form no ownership cycle.
        throwable.ItemPrefab = WeaponTemplate<game::WeaponThrowable>(throwable);
        bullet.ItemPrefab = WeaponTemplate<game::WeaponBullet>(bullet);
        pierce.ItemPrefab = WeaponTemplate<game::WeaponPierce>(pierce);
        // Built by hand rather than through WeaponTemplate because this weapon also needs a second
        // definition, the plain throwable, as its additional weapon.
        multi.ItemPrefab = std::make_shared<engine::ObjectTemplate>("Multi", [this](engine::GameObject& root) {
            auto& w = root.AddComponent<game::WeaponThrowableMulti>();
            w.ItemSO = &multi;
            w._AdditionalWeapon = &throwable;
        });
    }

    // The lambda captures `so` by reference and runs at each spawn, so pass a definition that
    // lives as long as the fixture, never a temporary.
    template <class W>
    engine::TemplatePtr WeaponTemplate(const game::WeaponSO& so) {
        return std::make_shared<engine::ObjectTemplate>("Weapon", [&so](engine::GameObject& root) {
            root.AddComponent<W>().ItemSO = &so;
        });
    }

    // A definition of its own with a template that refers back to it.
    template <class SO>
    SO& Define(float power = 20, float speed = 0.8f, float resist = 1, float range = 2, const game::WeaponSO* weapon = nullptr) {
        // Held by unique_ptr so that its address stays the same when `definitions` grows; both the
        // returned reference and the template depend on that.
        auto so = std::make_unique<SO>();
        // The count so far makes the ids distinct within a test: unit0, unit1 and so on.
        so->Id = "unit" + std::to_string(definitions.size());
        so->ItemName = so->Id;
        so->Power = power;
        so->Speed = speed;
        so->DamageResist = resist;
        so->AttackRange = range;
        SO& ref = *so;
        // The template refers to the definition instead of copying it, so a test may still change
        // fields, such as KillCost, on the returned reference.
        ref.ItemPrefab = UnitTemplate(ref, weapon);
        definitions.push_back(std::move(so));
        return ref;
    }

    // Assembles a whole unit in code at each spawn. Two choices shape it: a weapon makes it a
    // ranged unit and null a melee one, while the definition's own type decides between enemy and
    // player health. `infoDamage` and `controller` are read through `this` at spawn time, so
    // MakeTemplates must have run first.
    engine::TemplatePtr UnitTemplate(const game::UnitSO& so, const game::WeaponSO* weapon) {
        return std::make_shared<engine::ObjectTemplate>(so.Id, [this, &so, weapon](engine::GameObject& root) {
            root.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);
            auto& collider = root.AddComponent<engine::CircleCollider2D>();
            collider.radius = 0.2f;
            // As a trigger, the collider reports the ground to the unit without being held up by
            // it.
            collider.isTrigger = true;
            UnitBase* unit = nullptr;
            if (weapon) {
                auto& ranged = root.AddComponent<game::UnitRange>();
                ranged._WeaponSO = weapon;
                unit = &ranged;
            } else {
                unit = &root.AddComponent<game::UnitMelee>();
            }
            unit->ItemSO = &so;
            bool enemy = dynamic_cast<const game::EnemyUnitSO*>(&so) != nullptr;
            // The cast gives both branches the common base type; the two health classes could not
            // otherwise meet in one conditional expression.
            game::HealthController& health =
                enemy ? static_cast<game::HealthController&>(root.AddComponent<game::HealthEnemy>())
                      : root.AddComponent<game::BasicHealthController>();
            health._InfoDamagePrefab = infoDamage;
            auto& shadow = root.scene().CreateObject("Shadow", &root);
            unit->_Shadow = &shadow.transform();
            auto& vis = root.scene().CreateObject("Vis", &root);
            unit->_Vis = &vis.transform();
            auto& figure = vis.scene().CreateObject("Figure", &vis);
            figure.AddComponent<engine::SpriteRenderer>();
            figure.AddComponent<engine::Animator>().SetController(controller);
            figure.AddComponent<game::AnimEvents>();
            auto& starsObj = root.scene().CreateObject("Stars", &root);
            auto& stars = starsObj.AddComponent<game::LevelStars>();
            for (int i = 0; i < 7; ++i) stars._Stars.push_back(&starsObj.scene().CreateObject("Star", &starsObj));
            stars._BigStar = &starsObj.scene().CreateObject("Big Star", &starsObj);
            auto& barObj = root.scene().CreateObject("Bar", &root);
            barObj.AddComponent<game::HealthUI>()._HealthBar = &barObj.AddComponent<engine::HealthBar>();
        });
    }

    // Gives null if the spawned item is not a unit. The default height of 3 keeps the unit in the
    // air, for tests that need no landing.
    UnitBase* Spawn(const game::UnitSO& so, Vec3 at = {0, 3, 0}) {
        return dynamic_cast<UnitBase*>(spawner->SpawnItem(so, at));
    }

    // Drops the unit onto the ground, waits until it has landed, then stands it exactly at `at`.
    UnitBase* Land(const game::UnitSO& so, Vec3 at) {
        // Only `at.x` is used for the drop. The height of 0.05 is less than the collider's radius
        // of 0.2, so the unit overlaps the ground from the start and lands quickly.
        UnitBase* unit = Spawn(so, {at.x, kGroundY + 0.05f, 0});
        // Stops at the first activated frame and gives up after 60, one second, so a unit that
        // never lands fails the check below instead of hanging the test.
        for (int i = 0; i < 60 && !unit->IsActivated(); ++i) e.Step();
        EXPECT_TRUE(unit->IsActivated());
        // Set after the loop because the steps themselves may move the unit.
        unit->transform().SetPosition(at);
        return unit;
    }

    static float HealthOf(UnitBase* unit) { return unit->Health(); }

    engine::Engine e;
    engine::Scene* scene = nullptr;
    game::GameManager* gameManager = nullptr;
    game::LevelManager* levelManager = nullptr;
    LaneWaveManager* waves = nullptr;
    game::PlayerManager* player = nullptr;
    game::DonutManager* donuts = nullptr;
    game::VFXManager* vfx = nullptr;
    game::SpawnManager* spawner = nullptr;
    engine::TemplatePtr dieEffect, infoDamage;
    engine::AnimatorControllerPtr controller;
    game::WeaponSO throwable, bullet, pierce, multi;
    // Owns every unit definition made by Define for as long as the fixture lives.
    std::vector<std::unique_ptr<game::UnitSO>> definitions;
};

}  // namespace combat_test
