#pragma once
// The framework's virtual-camera director. Its state machine has one state
// per CameraStateHelper value; each state switches one boolean parameter of
// the animator on this object, and the animator's state picks the live child
// of the state-driven camera on this object. ChangeCameraState takes effect
// on the machine's next tick. The timed changes move the view to a target
// for a while and back, raising their milestones on the way.
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/VirtualCamera.h"
#include "framework/IInitializable.h"
#include "framework/StateMachine.h"

namespace brenvo_core {

class CameraTransitions;

// The requested camera state; the value also indexes the state-driven camera's children.
enum class CameraStateHelper { Preparing = 0, Start = 1, Game = 2, BeforeBonus = 3, Bonus = 4, Finish = 5,
                               Special1 = 6, Special2 = 7, Special3 = 8 };

class CameraManager : public engine::Component, public IInitializable {
public:
    CameraManager();
    ~CameraManager() override;

    int baseFOVValue = 65;    // vertical field of view, degrees, on the reference screen
    float zoomFactor = 1.2f;  // field-of-view multiplier

    engine::Ref<engine::Animator> CameraAnimator;
    engine::Ref<engine::StateDrivenCamera> StateDrivenCamera;
    std::vector<std::string> ParameterNameList;  // every animator parameter
    std::vector<engine::Ref<engine::VirtualCamera>> VirtualCameraList;  // the children, in order
    engine::Ref<engine::Camera> MainCamera;
    // The type is spelled in full inside the class: the member below shares its name.
    brenvo_core::CameraStateHelper CameraStateHelper = brenvo_core::CameraStateHelper::Preparing;  // requested
    brenvo_core::CameraStateHelper CurrentCameraStateHelper = brenvo_core::CameraStateHelper::Preparing;  // to return to

    // Takes the animator and the state-driven camera from this object and
    // enters the game state. Without an animator there is nothing to direct:
    // the manager stays idle.
    void Initialize() override;
    void Update() override;

    void ChangeCameraState(brenvo_core::CameraStateHelper cameraState) { CameraStateHelper = cameraState; }
    // Throws std::out_of_range past the list.
    engine::VirtualCamera* FindCamera(int index) const;
    // Throws std::invalid_argument when no child has the name.
    engine::VirtualCamera* FindCamera(const std::string& name) const;
    // nullptr past the last child.
    engine::VirtualCamera* GetCameraByState(brenvo_core::CameraStateHelper state) const;

    void SetAllFollowTarget(engine::Transform* target);
    void SetAllLookAtTarget(engine::Transform* target);
    // The child for the state; without one, "Camera did not found" is logged.
    void SetFollowForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target);
    void SetAimForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target);
    void SetBothForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target);
    // Fits the child's lens to the screen, then follows target when given.
    void SetFollowForSingleCameraWithAutoFOV(brenvo_core::CameraStateHelper state, engine::Transform* target);
    // The state-driven camera's default blend, seconds.
    void ChangeEaseInOutTime(float time);
    // The vertical field of view that shows the reference width on this screen.
    int CalculateFOV() const;

    // Stop the manager's running routines, then follow (aim at) target in
    // state for betweenTime seconds and return to returnState.
    void ChangeCameraFollowForAWhile(brenvo_core::CameraStateHelper state, engine::Transform* target, float betweenTime,
                                     float easeInOutTime, brenvo_core::CameraStateHelper returnState);
    void ChangeCameraAimForAWhile(brenvo_core::CameraStateHelper state, engine::Transform* target, float betweenTime,
                                  float easeInOutTime, brenvo_core::CameraStateHelper returnState);
    // Goes to firstState, then after betweenTime to secondState; running routines go on.
    void ChangeCameraStateInTime(brenvo_core::CameraStateHelper firstState, brenvo_core::CameraStateHelper secondState,
                                 float betweenTime, engine::Transform* target, float initialEaseInOutTime,
                                 float initialWaitTime, bool setSecondStateTarget,
                                 engine::Transform* secondStateTarget);

    const StateMachine& CameraStateMachine() const { return _stateMachine; }

    // Milestones of the timed changes; sender: this manager.
    engine::Event<> OnCameraAtNewFollowTarget;
    engine::Event<> OnCameraAtOldFollowTarget;
    engine::Event<> OnCameraAtNewAimTarget;
    engine::Event<> OnCameraAtOldAimTarget;
    engine::Event<> OnCameraAtNewState;
    engine::Event<> OnCameraAtOldState;

private:
    enum class TimedTarget { Follow, Aim };
    engine::Routine ChangeTargetForAWhile(TimedTarget kind, brenvo_core::CameraStateHelper state,
                                          engine::Ref<engine::GameObject> target, float betweenTime,
                                          float easeInOutTime, brenvo_core::CameraStateHelper returnState);
    engine::Routine ChangeStateInTime(brenvo_core::CameraStateHelper firstState,
                                      brenvo_core::CameraStateHelper secondState, float betweenTime,
                                      engine::Ref<engine::GameObject> target, float initialEaseInOutTime,
                                      float initialWaitTime, bool setSecondStateTarget,
                                      engine::Ref<engine::GameObject> secondStateTarget);
    float BlendTime() const;
    engine::VirtualCamera* CameraForStateOrLog(brenvo_core::CameraStateHelper state) const;

    StateMachine _stateMachine;
    std::unique_ptr<CameraTransitions> _transitions;
    bool _isInitialized = false;
};

}  // namespace brenvo_core
