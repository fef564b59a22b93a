#pragma once
// Virtual cameras: poses that a real camera can be given, and a director
// that picks one of them by an animator's state and blends between them.
//
// A VirtualCamera is a pose: its own transform, or, with a follow target, the
// target's position plus followOffset; with a look-at target it turns to face
// it. A StateDrivenCamera holds virtual cameras as its direct children (in
// order); its instructions map animator states to children, and each
// LateUpdate it makes the child for the animator's current state live (the
// first child when no instruction matches). A change of live child eases
// from the pose the output camera had to the new child's over defaultBlend
// seconds. Follow and look-at targets set on the StateDrivenCamera serve
// every child that has none of its own.
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

class VirtualCamera : public Component {
public:
    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        float fieldOfView = 60;
    };

    float fieldOfView = 60.0f;  // lens, vertical degrees
    Vec3 followOffset{0, 0, 0};

    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    // Its own targets, nullptr when it has none.
    Transform* Follow() const;
    Transform* LookAt() const;

    // Where it puts the camera now.
    Pose CurrentPose() const;

private:
    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
};

class StateDrivenCamera : public Component {
public:
    struct Instruction {
        std::string state;  // animator state name
        int childIndex = 0;
    };

    Ref<Animator> animatedTarget;
    std::vector<Instruction> instructions;
    float defaultBlend = 2.0f;  // seconds of ease in and out
    Ref<Camera> output;         // the camera it moves; without one it only picks the live child

    // The direct children that are virtual cameras, in order.
    std::vector<VirtualCamera*> ChildCameras() const;
    void SetFollow(Transform* target);
    void SetLookAt(Transform* target);
    Transform* Follow() const;
    Transform* LookAt() const;

    VirtualCamera* LiveChild() const { return _live.Get(); }
    bool IsBlending() const { return _blendElapsed < _blendDuration; }

    void LateUpdate() override;

private:
    VirtualCamera* ChooseChild() const;

    Ref<GameObject> _follow;
    Ref<GameObject> _lookAt;
    Ref<VirtualCamera> _live;
    bool _hasPose = false;
    VirtualCamera::Pose _pose;       // what the output was given last
    VirtualCamera::Pose _blendFrom;
    float _blendDuration = 0;
    float _blendElapsed = 0;
};

}  // namespace engine
