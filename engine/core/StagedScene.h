#pragma once
// A scene being built step by step beside the active one. Until it is activated nothing in it wakes,
// updates or draws; its objects wait, as in one long construction, to be injected and woken together.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"

namespace engine {

class RunningEngine;

class StagedScene {
public:
    StagedScene(RunningEngine& engine, const std::string& name, const SceneLoader::StepsBuilder& steps);
    // A scene dropped before activation is deleted without waking anything in it.
    ~StagedScene();
    StagedScene(const StagedScene&) = delete;
    StagedScene& operator=(const StagedScene&) = delete;

    // Runs the next build step; false when none was left.
    bool RunNextStep();
    bool Built() const { return _next >= _steps.size(); }
    // Share of the steps run, 0 to 1.
    float Fraction() const;
    // Hands the built scene over; the caller makes it active and then calls Wake.
    std::unique_ptr<Scene> TakeScene() { return std::move(_scene); }
    // Binds the services of the scene's installers, then injects and wakes every object in it.
    void Wake(Scene& scene);

private:
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Scene::ConstructionScope> _scope;
    std::vector<SceneLoader::Step> _steps;
    std::size_t _next = 0;
};

}  // namespace engine
