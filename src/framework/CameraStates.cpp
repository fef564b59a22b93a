/*
 * Turns entering and leaving a camera state into switching one animator boolean on and off, using
 * the manager's animator and its list of parameter names.
 */
#include "framework/CameraStates.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "framework/CameraManager.h"
#include "framework/Singleton.h"

namespace brenvo_core {

void CameraState::OnEnter() {
    const auto& names = _cameraManager.ParameterNameList;
    engine::Animator* animator = _cameraManager.CameraAnimator.Get();
    // Checked before SetBool, so a failed entry changes no parameter; OnExit instead does nothing
    // without an animator.
    if (!animator || std::find(names.begin(), names.end(), _parameterName) == names.end()) {
        throw std::invalid_argument("Camera animator parameter name didn't match with the camera state: " +
                                    FullTypeName(typeid(*this)) + " name!");
    }
    animator->SetBool(_parameterName, true);
}

void CameraState::OnExit() {
    if (engine::Animator* animator = _cameraManager.CameraAnimator.Get()) animator->SetBool(_parameterName, false);
}

}  // namespace brenvo_core
