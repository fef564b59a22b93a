#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <vector>

#include "engine/MathUtil.h"
#include "engine/PoolList.h"

namespace engine {

class GameObject;

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // A transform is always its object's own member, so its object is found
    // from its address: no reference to keep on each of a board's objects.
    GameObject& gameObject() const {
        return *reinterpret_cast<GameObject*>(reinterpret_cast<char*>(const_cast<Transform*>(this)) - kOffsetInObject);
    }

    Transform* Parent() const { return _parent; }
    // From the object pool, like an object's list of components: no heap
    // block header on each of a board's thousands of parents.
    using ChildList = PoolList<Transform*>;
    const ChildList& Children() const { return _children; }
    // With worldPositionStays the object keeps its world pose under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Place among the parent's children (their order is the UI's draw order).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped; a large index makes it the last

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    // Setting what a transform already holds changes nothing, and reports no change.
    void SetLocalPosition(const Vec3& p) {
        if (p == _localPosition) return;
        _localPosition = p;
        MarkWorldDirty();
    }
    void SetLocalRotation(const Quat& q) {
        const Quat n = glm::normalize(q);
        if (n == _localRotation) return;
        _localRotation = n;
        MarkWorldDirty();
    }
    void SetLocalScale(const Vec3& s) {
        if (s == _localScale) return;
        _localScale = s;
        MarkWorldDirty();
    }
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        _localRotation = EulerToQuat(degrees);
        MarkWorldDirty();
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    Vec3 LossyScale() const;

    // Made on each call from this transform and those above it: only the
    // renderer asks, and only for renderers reported changed, so a stored
    // matrix per object (64 bytes on every one of a board's objects) would
    // not pay for itself.
    Mat4 LocalToWorld() const;
    // The matrix of a pose in a parent's frame: translation, rotation, scale.
    static Mat4 PoseMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale);
    // Goes up when the world pose changes (its own or one above it) after
    // LocalToWorld read it: what a reader made from that read holds while
    // this count stays as it was then.
    std::uint32_t WorldPoseChanges() const { return _worldPoseChanges; }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // The local rotation a child given this world rotation takes (what its
    // SetRotation stores).
    Quat InverseTransformRotation(const Quat& world) const { return glm::normalize(glm::inverse(Rotation()) * world); }
    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }

    bool IsChildOf(const Transform* ancestor) const;

    // A mesh renderer on this object hears when its world pose changes.
    void ReportsToRenderers() { _reportsToRenderers = true; }
    // A collider on this object hears it too (the scene's grid of colliders).
    void ReportsToColliders() { _reportsToColliders = true; }
    // And every component on it (Component::OnWorldPoseChanged).
    void ReportsToComponents() { _reportsToComponents = true; }

private:
    friend class GameObject;
    friend class Scene;
    Transform() = default;  // only as a GameObject's member
    static const std::size_t kOffsetInObject;  // where it stands in its GameObject
    void DetachFromParent();
    // A dirty transform's children are dirty too, so marking stops at the
    // first one already marked. Reading the world matrix makes the transform
    // and those above it clean again, so the next change reaches every
    // renderer that read its pose since.
    void MarkWorldDirty() {
        if (_worldDirty) return;
        _worldDirty = true;
        ++_worldPoseChanges;
        if (_reportsToRenderers) TellRenderers();
        if (_reportsToColliders) TellColliders();
        if (_reportsToComponents) TellComponents();
        for (Transform* child : _children) child->MarkWorldDirty();
    }
    void TellRenderers();
    void TellColliders();
    void TellComponents();

    Transform* _parent = nullptr;
    ChildList _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    mutable bool _worldDirty = true;
    bool _reportsToRenderers = false;
    bool _reportsToColliders = false;
    bool _reportsToComponents = false;
    std::uint32_t _worldPoseChanges = 0;  // in the padding after the flags: no larger
};

}  // namespace engine
