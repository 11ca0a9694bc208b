#pragma once
// Scenes registered by name and loaded at once or in the background with progress and held activation.
// A scene may be registered as a list of build steps: a background load runs one step a frame, so its
// progress is real, and a load at once runs them all.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct AsyncOperation {
    std::string sceneName;
    float progress = 0;  // the built share of the steps × 0.9 while building; 1 once active
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // the scene name is not registered, or a build step failed
};

class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;
    using Step = std::function<void()>;
    // Given the new, still empty scene, returns its build steps in order. Steps may share state through
    // what they capture; the scene outlives them.
    using StepsBuilder = std::function<std::vector<Step>(Scene&)>;

    // A scene built in one step.
    void Register(const std::string& name, Builder builder) {
        _builders[name] = [builder = std::move(builder)](Scene& scene) {
            return std::vector<Step>{[builder, &scene] { builder(scene); }};
        };
    }
    void RegisterSteps(const std::string& name, StepsBuilder steps) { _builders[name] = std::move(steps); }
    bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }
    const StepsBuilder* Find(const std::string& name) const {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, StepsBuilder> _builders;
};

}  // namespace engine
