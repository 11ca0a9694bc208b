#pragma once
// Position, rotation and scale of a scene object relative to its parent. The game is 2D: only the z
// rotation takes part in composing world positions; x and y Euler angles are kept for what reads them.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner), _changedAt(++s_changes) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t i) const { return _children.at(i); }

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Touch();
    }
    Vec3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 e) {
        _localEuler = e;
        Touch();
    }
    float localRotationZ() const { return _localEuler.z; }
    void SetLocalRotationZ(float degrees) {
        _localEuler.z = degrees;
        Touch();
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Touch();
    }

    // Stamps of change, from one count for all transforms: the newest along this transform and its parents
    // grows whenever its world placement may have changed (a local value set, or a move under another
    // parent), so what was worked out from it can be kept until then.
    std::uint64_t NewestChangeInChain() const {
        std::uint64_t newest = 0;
        for (const Transform* t = this; t; t = t->_parent) newest = t->_changedAt > newest ? t->_changedAt : newest;
        return newest;
    }
    // This transform's own stamp, its parents left out.
    std::uint64_t OwnChange() const { return _changedAt; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees (the sum along the parent chain).
    float rotationZ() const;
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Re-parents keeping the local values (world values change), like attaching in a scene file.
    void SetParent(Transform* parent);
    bool IsChildOf(const Transform& other) const;
    std::size_t GetSiblingIndex() const;
    // Moves this object to that place among its parent's children (the last place when beyond); the
    // others keep their order. Objects at the scene's root keep theirs.
    void SetSiblingIndex(std::size_t index);

private:
    friend class GameObject;
    friend class Scene;
    void Touch() { _changedAt = ++s_changes; }

    static std::uint64_t s_changes;
    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _changedAt;
};

}  // namespace engine
