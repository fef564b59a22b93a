/*
 * Places an object in a tree of parents and converts between local and world space. Only the local
 * position, rotation and scale are combined here: world values are worked out on each call by
 * recursing through _parent up to the root. World setters go the other way, turning the value into
 * the parent's space and handing it to the local setter. The Tell methods pass a change on to the
 * object's own components, not to its children.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"

namespace engine {

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    MarkWorldDirty();
}

// Refuses itself and its own descendants as parent, since a loop would make the recursive world
// getters run without end. A null parent makes it a root.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before the link changes, because these getters go through the old parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    MarkWorldDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3(1);
        // A world scale of 3 under a parent scale of 2 gives a local 1.5. An axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        _localScale = Vec3(ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0, ps.z ? worldScale.z / ps.z : 0);
        // The scale was written straight to its field, so the mark has to be set again here.
        MarkWorldDirty();
    }
    gameObject().ParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts places among the other siblings, as this one is taken out first: in A, B, C,
// moving A to 1 gives B, A, C. Negative indices go to the front, too large ones to the end.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int last = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + std::clamp(index, 0, last), this);
}

Vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(world) : world);
}

// Normalized at each level so that rounding errors do not build up along a deep chain.
Quat Transform::Rotation() const { return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation; }

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * world : world);
}

// Multiplies axis by axis and ignores rotation, so it is inexact below a rotated parent with
// uneven scale.
Vec3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

Mat4 Transform::PoseMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    return glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

// Clears the dirty flag of this transform and, through the recursion, of each ancestor.
Mat4 Transform::LocalToWorld() const {
    const Mat4 local = PoseMatrix(_localPosition, _localRotation, _localScale);
    _worldDirty = false;
    return _parent ? _parent->LocalToWorld() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    const Vec3 local = _localRotation * (_localScale * p) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse: ancestors first, then position, rotation and scale. A scale of
// 0 cannot be undone, so that axis yields 0.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    return Vec3(_localScale.x ? unrotated.x / _localScale.x : 0, _localScale.y ? unrotated.y / _localScale.y : 0,
                _localScale.z ? unrotated.z / _localScale.z : 0);
}

void Transform::TellRenderers() {
    for (const auto& c : gameObject().Components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->MarkChanged();
}

void Transform::TellColliders() {
    for (const auto& c : gameObject().Components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->ShapeOrPoseChanged();
}

void Transform::TellComponents() {
    for (const auto& c : gameObject().Components()) c->OnWorldPoseChanged();
}

// A transform counts as its own child here, which SetParent's loop test allows for. A null
// ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
