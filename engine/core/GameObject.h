#pragma once
// A scene object: a name, a tag, a transform, components and child objects, all owned here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

namespace detail {
// dynamic_cast<T*>, with each component type's answer kept (defined in Component.h).
template <class T>
T* As(Component* c);
template <class T>
std::uint32_t ComponentTypeIndex();
}  // namespace detail

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    GameObject* parent() const { return _transform.parent() ? &_transform.parent()->gameObject() : nullptr; }

    bool activeSelf() const { return _activeSelf; }
    // Kept as a flag, refreshed whenever an object is shown, hidden or moved under another.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyMarked; }

    // Creates a child object at the end of this object's children.
    GameObject& CreateChild(std::string name);
    // Moves this object (with its ownership) under another object, or to the scene's root with nullptr.
    void SetParent(GameObject* newParent);
    // Grows whenever any object anywhere changes parent, so what was found by walking up can be kept.
    static std::uint64_t ParentingVersion() { return s_parentingVersion; }
    // Grows whenever objects are handed to another scene.
    static std::uint64_t SceneMoves() { return s_sceneMoves; }
    // Grows whenever a component may have become active and enabled: an object shown or moved under
    // another, a component woken or enabled. While it stays, no waiting component became ready to start.
    static std::uint64_t ActivationVersion() { return s_activationVersion; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->_hooks = T::template FrameHooksOf<T>();
        c->_typeIndex = detail::ComponentTypeIndex<T>();
        AttachComponent(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = detail::As<T>(c.get()); t && !IsDetaching(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // The same into a list of the caller's, cleared first: a caller that runs often keeps its storage.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        for (auto& c : _components)
            if (auto* t = detail::As<T>(c.get()); t && !IsDetaching(*c)) out.push_back(t);
    }
    // Depth first, this object first, children in order; hidden objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto* child : _transform.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Finds a descendant by name, depth first.
    GameObject* FindChild(const std::string& name) const;

private:
    friend class Scene;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> c);
    static bool IsDetaching(const Component& c);
    void SetSceneRecursive(Scene& scene);
    void PropagateActivation(bool nowActive);
    void ApplyActivation(bool nowActive);
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = detail::As<T>(c.get()); t && !IsDetaching(*c)) out.push_back(t);
        for (auto* child : _transform.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    static std::uint64_t s_parentingVersion;
    static std::uint64_t s_sceneMoves;
    static std::uint64_t s_activationVersion;

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyMarked = false;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _ownedChildren;
};

}  // namespace engine

#include "engine/core/Component.h"
