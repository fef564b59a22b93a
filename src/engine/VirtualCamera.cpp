/*
 * Computes camera poses and blends the output camera between them. Each LateUpdate picks a child,
 * starts or advances a blend, reads that child's pose afresh and writes the result to the output.
 * The last result is kept, because it is where the next blend starts. Children look up to a
 * director on their direct parent for targets they lack, so a pose depends on the hierarchy as
 * well as on the camera itself.
 */
#include "engine/VirtualCamera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

Ref<GameObject> RefTo(Transform* target) { return target ? Ref<GameObject>(&target->gameObject()) : nullptr; }
Transform* TransformOf(const Ref<GameObject>& object) { return object ? &object->transform() : nullptr; }

// The rotation whose forward (+Z) points along direction.
Quat LookRotation(const Vec3& direction) {
    const Vec3 forward = glm::normalize(direction);
    // Within about 0.8 degrees of vertical the usual up vector is nearly parallel to forward and
    // defines no roll, so another axis stands in.
    const Vec3 up = std::abs(glm::dot(forward, kUp)) > 0.9999f ? kForward : kUp;
    return glm::quatLookAtLH(forward, up);
}

StateDrivenCamera* ParentDirector(const Transform& transform) {
    Transform* parent = transform.Parent();
    return parent ? parent->gameObject().GetComponent<StateDrivenCamera>() : nullptr;
}

}  // namespace

void VirtualCamera::SetFollow(Transform* target) { _follow = RefTo(target); }
void VirtualCamera::SetLookAt(Transform* target) { _lookAt = RefTo(target); }
Transform* VirtualCamera::Follow() const { return TransformOf(_follow); }
Transform* VirtualCamera::LookAt() const { return TransformOf(_lookAt); }

VirtualCamera::Pose VirtualCamera::CurrentPose() const {
    const StateDrivenCamera* director = ParentDirector(transform());
    // Each target falls back separately: a child can follow its own object while looking at the
    // director's.
    Transform* follow = Follow() ? Follow() : (director ? director->Follow() : nullptr);
    Transform* lookAt = LookAt() ? LookAt() : (director ? director->LookAt() : nullptr);

    Pose pose;
    pose.fieldOfView = fieldOfView;
    pose.position = follow ? follow->Position() + followOffset : transform().Position();
    pose.rotation = transform().Rotation();
    if (lookAt) {
        // Measured from the final position, so the follow offset must already be applied.
        const Vec3 toTarget = lookAt->Position() - pose.position;
        // A target at the camera's own position gives no direction, and normalizing it would yield
        // NaN; the transform's rotation stays.
        if (glm::length(toTarget) > 1e-5f) pose.rotation = LookRotation(toTarget);
    }
    return pose;
}

std::vector<VirtualCamera*> StateDrivenCamera::ChildCameras() const {
    std::vector<VirtualCamera*> children;
    for (Transform* child : transform().Children())
        if (auto* camera = child->gameObject().GetComponent<VirtualCamera>()) children.push_back(camera);
    return children;
}

void StateDrivenCamera::SetFollow(Transform* target) { _follow = RefTo(target); }
void StateDrivenCamera::SetLookAt(Transform* target) { _lookAt = RefTo(target); }
Transform* StateDrivenCamera::Follow() const { return TransformOf(_follow); }
Transform* StateDrivenCamera::LookAt() const { return TransformOf(_lookAt); }

VirtualCamera* StateDrivenCamera::ChooseChild() const {
    const std::vector<VirtualCamera*> children = ChildCameras();
    if (children.empty()) return nullptr;
    if (const Animator* animator = animatedTarget.Get()) {
        for (const Instruction& instruction : instructions) {
            if (instruction.state != animator->CurrentState()) continue;
            // The index counts only children that have a VirtualCamera. An index out of range does
            // not end the search: a later instruction for the same state may still match, and
            // otherwise the first child is used.
            if (instruction.childIndex >= 0 && static_cast<size_t>(instruction.childIndex) < children.size())
                return children[static_cast<size_t>(instruction.childIndex)];
        }
    }
    return children.front();
}

void StateDrivenCamera::LateUpdate() {
    VirtualCamera* chosen = ChooseChild();
    if (!chosen) return;
    if (chosen != _live.Get()) {
        // The first live child is taken as it is; later changes ease over.
        _blendFrom = _pose;
        // A change in the middle of a blend starts from the mixed pose, so the picture does not
        // jump. Zero duration makes IsBlending false at once.
        _blendDuration = _hasPose ? defaultBlend : 0;
        _blendElapsed = 0;
        _live = chosen;
    } else if (IsBlending()) {
        _blendElapsed += Engine::Current().Time().DeltaTime();
    }

    const VirtualCamera::Pose target = chosen->CurrentPose();
    if (IsBlending()) {
        // IsBlending guarantees a duration above zero here.
        const float t = _blendElapsed / _blendDuration;
        // Smoothstep: 0.5 s into a 2 s blend, t is 0.25 and eased about 0.156.
        const float eased = t * t * (3 - 2 * t);
        _pose.position = glm::mix(_blendFrom.position, target.position, eased);
        _pose.rotation = glm::slerp(_blendFrom.rotation, target.rotation, eased);
        _pose.fieldOfView = Lerp(_blendFrom.fieldOfView, target.fieldOfView, eased);
    } else {
        _pose = target;
    }
    _hasPose = true;

    if (Camera* camera = output.Get()) {
        camera->transform().SetPosition(_pose.position);
        camera->transform().SetRotation(_pose.rotation);
        camera->fieldOfView = _pose.fieldOfView;
    }
}

}  // namespace engine
