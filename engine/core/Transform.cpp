/*
 * Converts points between an object's own space and the world by recursion along the parent chain.
 * Going out, each level scales, turns and moves the point before passing it to its parent; coming
 * in, the outermost parent is undone first. World values are worked out on each call and not
 * stored. SetPosition turns a world point into a local one and stamps the change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

std::uint64_t Transform::s_changes = 0;

namespace {
// Most objects are not turned: cos(±0) is 1 and sin(±0) is that same zero, so skipping the calls is exact.
float CosOf(float rad) { return rad == 0 ? 1.0f : std::cos(rad); }
float SinOf(float rad) { return rad == 0 ? rad : std::sin(rad); }

// Scales, then turns, then moves. With scale 2, rotation 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2).
Vec3 ApplyLocal(Vec3 p, Vec3 pos, float rotZ, Vec3 scale) {
    float rad = rotZ * std::numbers::pi_v<float> / 180.0f;
    float c = CosOf(rad), s = SinOf(rad);
    float sx = p.x * scale.x, sy = p.y * scale.y;
    return {pos.x + c * sx - s * sy, pos.y + s * sx + c * sy, pos.z + p.z * scale.z};
}
// Undoes ApplyLocal in reverse order: (5, 2) above goes back to (0, 2), (2, 0) and (1, 0). An axis
// scaled to zero can't be undone and gives 0.
Vec3 InvertLocal(Vec3 p, Vec3 pos, float rotZ, Vec3 scale) {
    float rad = -rotZ * std::numbers::pi_v<float> / 180.0f;
    float c = CosOf(rad), s = SinOf(rad);
    float dx = p.x - pos.x, dy = p.y - pos.y;
    float rx = c * dx - s * dy, ry = s * dx + c * dy;
    auto safeDiv = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safeDiv(rx, scale.x), safeDiv(ry, scale.y), safeDiv(p.z - pos.z, scale.z)};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(local, _localPosition, _localEuler.z, _localScale);
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return InvertLocal(inParent, _localPosition, _localEuler.z, _localScale);
}

Vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
    Touch();
}

float Transform::rotationZ() const { return _localEuler.z + (_parent ? _parent->rotationZ() : 0.0f); }

// Multiplied axis by axis with rotation left out, so under a turned, unevenly scaled parent it is
// only approximate.
Vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    Vec3 p = _parent->lossyScale();
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::SetParent(Transform* parent) { _owner.SetParent(parent ? &parent->gameObject() : nullptr); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    // Removed before the index is clamped, so the index counts places among the others: in A, B,
    // C, moving A to 2 gives B, C, A.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

}  // namespace engine
