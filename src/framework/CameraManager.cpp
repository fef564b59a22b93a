/*
 * Directs the virtual cameras in two steps: a caller stores a requested state, and a later Update
 * ticks the state machine, whose states switch the animator's parameters. Initialize must run
 * first, as it collects the child cameras and parameter names that the lookups and states depend
 * on. The target setters act on a child at once, without the machine. The timed changes are
 * coroutines that set targets and the blend time, request states, wait and raise events; they
 * share one request and one blend time, so overlapping changes overwrite each other.
 */
#include "framework/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/CameraTransitions.h"
#include "framework/StateMachineExtension.h"

namespace brenvo_core {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

// A null target becomes an empty reference and TransformOf turns that back into null, so the
// coroutines can carry "no target" across their waits.
engine::Ref<engine::GameObject> RefTo(engine::Transform* target) {
    return target ? engine::Ref<engine::GameObject>(&target->gameObject()) : nullptr;
}
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

// Defined here because the unique_ptr member needs the complete CameraTransitions type, which the
// manager's header only declares.
CameraManager::CameraManager() = default;
CameraManager::~CameraManager() = default;

void CameraManager::Initialize() {
    // The flag is set at the very end, so a call that threw can be repeated; the lists are cleared
    // before filling so that a repeat leaves no duplicates.
    if (_isInitialized) return;
    CameraAnimator = GetComponent<engine::Animator>();
    StateDrivenCamera = GetComponent<engine::StateDrivenCamera>();
    VirtualCameraList.clear();
    if (StateDrivenCamera)
        for (engine::VirtualCamera* child : StateDrivenCamera->ChildCameras()) VirtualCameraList.emplace_back(child);
    // CameraState::OnEnter looks its name up in this list and throws when it is missing, so the
    // list must be filled before a state is entered.
    ParameterNameList.clear();
    if (CameraAnimator)
        for (const engine::Animator::Parameter& p : CameraAnimator->Parameters()) ParameterNameList.push_back(p.name);

    if (CameraAnimator) {
        // A fresh machine each try: a table that failed to load leaves no half of itself behind.
        _stateMachine = StateMachine{};
        _transitions = std::make_unique<CameraTransitions>(*this);
        StateMachineExtension::RegisterStates(_stateMachine, *_transitions);
    } else {
        engine::Log::Warning("Camera Manager has no animator: camera states are off");
    }
    MainCamera = engine::Camera::Main();
    _isInitialized = true;
}

void CameraManager::Update() {
    // Both checks matter: the table is missing when there was no animator, and it can exist with
    // the flag still false when registering the states threw.
    if (_isInitialized && _transitions) _stateMachine.Tick();
}

// ---- Child cameras -------------------------------------------------------------

engine::VirtualCamera* CameraManager::FindCamera(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= VirtualCameraList.size())
        throw std::out_of_range("Camera list doesn't contain an item with this index: " + std::to_string(index) +
                                " !");
    return VirtualCameraList[static_cast<size_t>(index)].Get();
}

engine::VirtualCamera* CameraManager::FindCamera(const std::string& name) const {
    // Empty references are skipped, and among children with the same name the earliest wins.
    for (const auto& camera : VirtualCameraList)
        if (camera && camera->gameObject().Name() == name) return camera.Get();
    throw std::invalid_argument("Camera list doesn't contain an item with this name: " + name + " !");
}

engine::VirtualCamera* CameraManager::GetCameraByState(brenvo_core::CameraStateHelper state) const {
    // The enum value is the position in the list, so the children must stand in enum order: Game,
    // value 2, takes the third child. With eight children, Special3, value 8, gives nullptr.
    const auto index = static_cast<size_t>(state);
    return index < VirtualCameraList.size() ? VirtualCameraList[index].Get() : nullptr;
}

engine::VirtualCamera* CameraManager::CameraForStateOrLog(brenvo_core::CameraStateHelper state) const {
    engine::VirtualCamera* camera = GetCameraByState(state);
    if (!camera) engine::Log::Error("Camera did not found");
    return camera;
}

void CameraManager::SetAllFollowTarget(engine::Transform* target) {
    if (StateDrivenCamera) StateDrivenCamera->SetFollow(target);
}

void CameraManager::SetAllLookAtTarget(engine::Transform* target) {
    if (StateDrivenCamera) StateDrivenCamera->SetLookAt(target);
}

void CameraManager::SetFollowForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target) {
    if (engine::VirtualCamera* camera = CameraForStateOrLog(state)) camera->SetFollow(target);
}

void CameraManager::SetAimForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target) {
    if (engine::VirtualCamera* camera = CameraForStateOrLog(state)) camera->SetLookAt(target);
}

void CameraManager::SetBothForSingleCamera(brenvo_core::CameraStateHelper state, engine::Transform* target) {
    if (engine::VirtualCamera* camera = CameraForStateOrLog(state)) {
        camera->SetFollow(target);
        camera->SetLookAt(target);
    }
}

void CameraManager::SetFollowForSingleCameraWithAutoFOV(brenvo_core::CameraStateHelper state,
                                                        engine::Transform* target) {
    if (engine::VirtualCamera* camera = CameraForStateOrLog(state)) {
        camera->fieldOfView = static_cast<float>(CalculateFOV());
        // A null target leaves the child's current follow target alone, whereas
        // SetFollowForSingleCamera passes the null on.
        if (target) camera->SetFollow(target);
    }
}

void CameraManager::ChangeEaseInOutTime(float time) {
    if (StateDrivenCamera) StateDrivenCamera->defaultBlend = time;
}

float CameraManager::BlendTime() const { return StateDrivenCamera ? StateDrivenCamera->defaultBlend : 0.0f; }

// With the defaults 65 and 1.2, a 1080 by 1920 screen gives t = 0.637, r = 1.133 and an arctangent
// of 48.6 degrees; times 1.2 that is 58.3, cut to 58. At 1080 by 1440, r = 0.849 gives 48, and the
// extra 10 makes 58 again. The extra is added after the clamp, so a result for r below 0.95 is at
// least 40. A screen without a width counts as square, which avoids dividing by zero.
int CameraManager::CalculateFOV() const {
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    const float t = std::tan(static_cast<float>(baseFOVValue) / 2.0f / kDegrees);
    const float r = screen.width > 0 ? t * static_cast<float>(screen.height) / static_cast<float>(screen.width) : t;
    const int v = std::clamp(static_cast<int>(std::atan(r) * kDegrees * zoomFactor), 30, 100);
    // A wide screen shows less height than the base angle: widen it a little more.
    return r < 0.95f ? v + 10 : v;
}

// ---- Timed changes ---------------------------------------------------------------

void CameraManager::ChangeCameraFollowForAWhile(brenvo_core::CameraStateHelper state, engine::Transform* target,
                                                float betweenTime, float easeInOutTime,
                                                brenvo_core::CameraStateHelper returnState) {
    // Stopping comes first so that an earlier timed change cannot request its return state in the
    // middle of this one. A stopped routine raises none of its remaining events.
    StopAllRoutines();
    StartRoutine(ChangeTargetForAWhile(TimedTarget::Follow, state, RefTo(target), betweenTime, easeInOutTime,
                                       returnState));
}

void CameraManager::ChangeCameraAimForAWhile(brenvo_core::CameraStateHelper state, engine::Transform* target,
                                             float betweenTime, float easeInOutTime,
                                             brenvo_core::CameraStateHelper returnState) {
    StopAllRoutines();
    StartRoutine(
        ChangeTargetForAWhile(TimedTarget::Aim, state, RefTo(target), betweenTime, easeInOutTime, returnState));
}

void CameraManager::ChangeCameraStateInTime(brenvo_core::CameraStateHelper firstState,
                                            brenvo_core::CameraStateHelper secondState, float betweenTime,
                                            engine::Transform* target, float initialEaseInOutTime,
                                            float initialWaitTime, bool setSecondStateTarget,
                                            engine::Transform* secondStateTarget) {
    StartRoutine(ChangeStateInTime(firstState, secondState, betweenTime, RefTo(target), initialEaseInOutTime,
                                   initialWaitTime, setSecondStateTarget, RefTo(secondStateTarget)));
}

// With easeInOutTime 1 and betweenTime 3, state is requested at 0 s, the "new" events come at
// about 1 s, returnState is requested at 4 s, and the "old" events and the earlier blend time
// follow at 5 s.
engine::Routine CameraManager::ChangeTargetForAWhile(TimedTarget kind, brenvo_core::CameraStateHelper state,
                                                     engine::Ref<engine::GameObject> target, float betweenTime,
                                                     float easeInOutTime,
                                                     brenvo_core::CameraStateHelper returnState) {
    // Read before ChangeEaseInOutTime overwrites it, because the last step puts this value back.
    const float previousBlend = BlendTime();
    if (kind == TimedTarget::Follow) {
        SetFollowForSingleCamera(state, TransformOf(target));
    } else {
        SetAimForSingleCamera(state, TransformOf(target));
    }
    ChangeEaseInOutTime(easeInOutTime);
    ChangeCameraState(state);
    co_await engine::WaitForSeconds{easeInOutTime};

    // The order of events depends on the kind: Follow raises the target event before the state
    // event, Aim the other way round, and the way back keeps the same order.
    if (kind == TimedTarget::Follow) {
        OnCameraAtNewFollowTarget.Raise(this);
        OnCameraAtNewState.Raise(this);
    } else {
        OnCameraAtNewState.Raise(this);
        OnCameraAtNewAimTarget.Raise(this);
    }
    co_await engine::WaitForSeconds{betweenTime};

    ChangeCameraState(returnState);
    co_await engine::WaitForSeconds{easeInOutTime};

    if (kind == TimedTarget::Follow) {
        OnCameraAtOldFollowTarget.Raise(this);
        OnCameraAtOldState.Raise(this);
    } else {
        OnCameraAtOldState.Raise(this);
        OnCameraAtOldAimTarget.Raise(this);
    }
    ChangeEaseInOutTime(previousBlend);
}

// With initialWaitTime 1, initialEaseInOutTime 2 and betweenTime 3, firstState is requested at
// about 1 s, the new-state event comes at 3 s, secondState is requested at 6 s and the old-state
// event comes at 8.5 s. The blend time set here stays in force afterwards.
engine::Routine CameraManager::ChangeStateInTime(brenvo_core::CameraStateHelper firstState,
                                                 brenvo_core::CameraStateHelper secondState, float betweenTime,
                                                 engine::Ref<engine::GameObject> target, float initialEaseInOutTime,
                                                 float initialWaitTime, bool setSecondStateTarget,
                                                 engine::Ref<engine::GameObject> secondStateTarget) {
    SetBothForSingleCamera(firstState, TransformOf(target));
    ChangeEaseInOutTime(initialEaseInOutTime);
    co_await engine::WaitForSeconds{initialWaitTime};

    ChangeCameraState(firstState);
    co_await engine::WaitForSeconds{initialEaseInOutTime};

    // Set only after the first blend has had its time, so a child used by both states keeps the
    // first target until then. When the flag is true, a null target is passed on too.
    if (setSecondStateTarget) SetBothForSingleCamera(secondState, TransformOf(secondStateTarget));
    OnCameraAtNewState.Raise(this);
    co_await engine::WaitForSeconds{betweenTime};

    ChangeCameraState(secondState);
    co_await engine::WaitForSeconds{initialEaseInOutTime};
    co_await engine::WaitForSeconds{0.5f};  // lets the blend settle before the milestone
    OnCameraAtOldState.Raise(this);
}

}  // namespace brenvo_core
