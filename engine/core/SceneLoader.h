#pragma once
// Scenes registered by name and loaded at once or in the background with progress and held activation.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;

struct AsyncOperation {
    std::string sceneName;
    float progress = 0;             // reaches 0.9 while held, 1 once the scene is active
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // the scene name is not registered
};

class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
    bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }
    const Builder* Find(const std::string& name) const {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder> _builders;
};

}  // namespace engine
