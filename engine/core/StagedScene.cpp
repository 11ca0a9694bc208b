/*
 * A construction scope opened in the constructor spans every build step, and closing it is what
 * releases the waiting objects. Wake closes it after the bindings are in place, while the
 * destructor first discards what is pending.
 */
#include "engine/core/StagedScene.h"

#include "engine/core/Installer.h"

namespace engine {

StagedScene::StagedScene(RunningEngine& engine, const std::string& name, const SceneLoader::StepsBuilder& steps)
    : _scene(std::make_unique<Scene>(engine, name)) {
    _scope = std::make_unique<Scene::ConstructionScope>(*_scene, /*inject=*/true);
    _steps = steps(*_scene);
}

StagedScene::~StagedScene() {
    if (!_scope) return;
    if (_scene) _scene->DiscardPending();
    _scope.reset();
}

bool StagedScene::RunNextStep() {
    if (Built()) return false;
    // Moved out first: a step may hold the only copy of state it frees when done.
    SceneLoader::Step step = std::move(_steps[_next++]);
    step();
    return true;
}

float StagedScene::Fraction() const {
    // With 3 of 4 steps run this is 0.75; an empty list counts as complete, which also avoids
    // dividing by zero.
    return _steps.empty() ? 1.0f : static_cast<float>(_next) / static_cast<float>(_steps.size());
}

void StagedScene::Wake(Scene& scene) {
    _steps.clear();
    for (Installer* installer : scene.FindObjectsOfType<Installer>(true)) installer->InstallBindings(scene.container());
    _scope.reset();
}

}  // namespace engine
