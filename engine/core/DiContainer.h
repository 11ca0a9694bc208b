#pragma once
// The scene's dependency container. Services are single instances bound from scene objects; a class
// states its injected fields in Inject(DiContainer&). The container offers itself.
#include <stdexcept>
#include <string>
#include <typeindex>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Component;
class GameObject;
class Transform;
class ObjectTemplate;

class DiContainer {
public:
    explicit DiContainer(Scene& scene) : _scene(scene) {}

    Scene& scene() const { return _scene; }

    template <class T>
    void BindInstance(T& instance) {
        auto [it, inserted] = _bindings.emplace(std::type_index(typeid(T)), &instance);
        if (!inserted) throw std::logic_error(std::string("service bound twice: ") + typeid(T).name());
    }

    // The bound instance, or nullptr when nothing of that type is bound.
    template <class T>
    T* TryResolve() const {
        if constexpr (std::is_same_v<T, DiContainer>) {
            return const_cast<DiContainer*>(this);
        } else {
            auto it = _bindings.find(std::type_index(typeid(T)));
            return it == _bindings.end() ? nullptr : static_cast<T*>(it->second);
        }
    }

    void Inject(Component& component);
    void InjectGameObject(GameObject& root);

    // Builds a template at a world position, injects it and wakes it; returns the new root object.
    GameObject& Instantiate(const ObjectTemplate& tpl, Vec3 position, float rotationZ = 0,
                            Transform* parent = nullptr);
    // Instantiates and returns the first T on the new object (nullptr if it has none).
    template <class T>
    T* InstantiateComponent(const ObjectTemplate& tpl, Vec3 position, float rotationZ = 0,
                            Transform* parent = nullptr);

private:
    Scene& _scene;
    std::unordered_map<std::type_index, void*> _bindings;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* DiContainer::InstantiateComponent(const ObjectTemplate& tpl, Vec3 position, float rotationZ,
                                     Transform* parent) {
    return Instantiate(tpl, position, rotationZ, parent).GetComponent<T>();
}
}  // namespace engine
