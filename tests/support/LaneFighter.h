#pragma once
// A bare melee fighter on an open lane, as the lane tests and the lane benchmark build them: the unit with its
// health, a visual with an animated figure, never held back by the lane's ends. Its definition decides its side.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AnimEvents.h"
#include "game/combat/BasicHealthController.h"
#include "game/combat/HealthEnemy.h"
#include "game/combat/UnitMelee.h"
#include "game/scene/EnemyUnitSO.h"

namespace testing_support {

inline game::UnitMelee& MakeLaneFighter(engine::Scene& s, const game::UnitSO& so, engine::Vec3 at,
                                        const engine::AnimatorControllerPtr& controller) {
    bool enemy = dynamic_cast<const game::EnemyUnitSO*>(&so) != nullptr;
    auto scope = std::make_unique<engine::Scene::ConstructionScope>(s, true);  // injected when it closes
    engine::GameObject& root = s.CreateObject(enemy ? "Enemy" : "Employee");
    root.transform().SetPosition(at);
    auto& unit = root.AddComponent<game::UnitMelee>();
    unit.ItemSO = &so;
    unit._LeftBoundX = -1e6f;
    unit._RightBoundX = 1e6f;
    if (enemy)
        root.AddComponent<game::HealthEnemy>();
    else
        root.AddComponent<game::BasicHealthController>();
    engine::GameObject& vis = s.CreateObject("Vis", &root);
    unit._Vis = &vis.transform();
    engine::GameObject& figure = s.CreateObject("Figure", &vis);
    figure.AddComponent<engine::SpriteRenderer>();
    figure.AddComponent<engine::Animator>().SetController(controller);
    figure.AddComponent<game::AnimEvents>();
    scope.reset();
    unit.Init();
    return unit;
}

}  // namespace testing_support
