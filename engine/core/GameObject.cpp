/*
 * Keeps the object tree consistent across three records: ownership in _ownedChildren, the
 * transforms' parent and child links, and a cached active flag. SetParent updates them together.
 * SetActive refreshes the flags of the whole branch first, then ApplyActivation and
 * PropagateActivation call each other down the tree to pass components to the scene. The static
 * counters only grow, so a caller can compare a saved value to learn whether a kept result is
 * stale.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/RunningEngine.h"
#include "engine/core/Scene.h"

namespace engine {

std::uint64_t GameObject::s_parentingVersion = 0;
std::uint64_t GameObject::s_sceneMoves = 0;
std::uint64_t GameObject::s_activationVersion = 0;

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children go first, then our own components.
    _ownedChildren.clear();
    _components.clear();
}

// Defined here because the header's templates need the answer where Component is only declared.
bool GameObject::IsDetaching(const Component& c) { return c.IsDestroying(); }

void GameObject::RefreshActiveInHierarchy() {
    ++s_activationVersion;
    GameObject* up = parent();
    // Reads the parent's flag instead of walking up, so a parent must be refreshed before its
    // children. Hiding A in A > B > C turns A's flag off, then B's, then C's, while B and C keep
    // their own _activeSelf.
    _activeInHierarchy = _activeSelf && (!up || up->_activeInHierarchy);
    for (auto* child : _transform.children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool parentActive = !parent() || parent()->activeInHierarchy();
    _activeSelf = active;
    // The whole branch reads its new state before any hook runs.
    RefreshActiveInHierarchy();
    // Under a hidden parent the branch was inactive before and stays so, hence no component
    // changes state.
    if (parentActive) ApplyActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Children whose own flag is off do not change state with us.
    if (!_activeSelf) return;
    ApplyActivation(nowActive);
}

void GameObject::ApplyActivation(bool nowActive) {
    if (nowActive) {
        // Walks by index and rereads the size, because a hook that adds a component may reallocate
        // the vector.
        for (std::size_t i = 0; i < _components.size(); ++i) _scene->ActivateComponent(*_components[i]);
    } else {
        // Hiding ends the object's routines at once, so showing it again in the same frame cannot revive them.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            _scene->engine().routines().StopAllOf(*_components[i]);
            _scene->DeactivateComponent(*_components[i]);
        }
    }
    auto children = _transform.children();  // a hook may reparent while we walk
    for (auto* child : children) child->gameObject().PropagateActivation(nowActive);
}

GameObject& GameObject::CreateChild(std::string name) { return _scene->CreateObject(std::move(name), this); }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->_gameObject = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    _scene->OnComponentAdded(ref);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    ++s_sceneMoves;
    _scene = &scene;
    for (auto& child : _ownedChildren) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent() || newParent == this) return;
    if (newParent && newParent->_transform.IsChildOf(_transform)) return;  // would make a cycle
    std::unique_ptr<GameObject> self;
    if (GameObject* old = parent()) {
        auto& owned = old->_ownedChildren;
        auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == this; });
        // Ownership is taken out before the erase; erasing a slot that still held the pointer
        // would delete this object in the middle of its move.
        self = std::move(*it);
        owned.erase(it);
        auto& sib = old->_transform._children;
        sib.erase(std::remove(sib.begin(), sib.end(), &_transform), sib.end());
    } else {
        self = _scene->DetachRoot(*this);
    }
    _transform._parent = newParent ? &newParent->_transform : nullptr;
    _transform.Touch();
    ++s_parentingVersion;
    if (newParent) {
        newParent->_transform._children.push_back(&_transform);
        newParent->_ownedChildren.push_back(std::move(self));
        if (newParent->_scene != _scene) SetSceneRecursive(*newParent->_scene);
    } else {
        _scene->AdoptRoot(std::move(self));
    }
    RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    // A child's whole subtree is searched before its next sibling: with children A and X, where A
    // also holds an X, the one under A is returned. The object itself is not tested.
    for (auto* child : _transform.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* g = child->gameObject().FindChild(name)) return g;
    }
    return nullptr;
}

}  // namespace engine
