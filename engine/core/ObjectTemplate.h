#pragma once
// A named builder that makes a fresh object hierarchy from the values authored for it in content.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

class ObjectTemplate {
public:
    // Fills the new root object (already named after the template) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& name() const { return _name; }
    GameObject& Build(Scene& scene, GameObject* parent) const;

private:
    std::string _name;
    Builder _builder;
};

using TemplatePtr = std::shared_ptr<const ObjectTemplate>;

}  // namespace engine
