/*
 * Builds the table that links each CameraStateHelper value to its state object, so that the
 * manager's requested value alone decides which state is due.
 */
#include "framework/CameraTransitions.h"

#include "framework/CameraManager.h"

namespace brenvo_core {

CameraTransitions::CameraTransitions(CameraManager& cameraManager)
    : BaseTransitions(cameraManager),
      _preparingState(cameraManager),
      _startState(cameraManager),
      _gameState(cameraManager),
      _beforeBonusState(cameraManager),
      _bonusState(cameraManager),
      _finishState(cameraManager),
      _specialState1(cameraManager),
      _specialState2(cameraManager),
      _specialState3(cameraManager) {
    // Called here because by now the state members exist and virtual calls reach this class's
    // overrides; neither holds inside the base constructor.
    Build();
}

void CameraTransitions::DefineAnyTransitions() {
    auto when = [this](CameraStateHelper value) {
        // The condition copies value but reads the request afresh at each check. It also keeps
        // this, so the table must outlive the conditions.
        return [this, value] { return Context.CameraStateHelper == value; };
    };
    AddAnyTransition(&_startState, when(CameraStateHelper::Start));
    AddAnyTransition(&_gameState, when(CameraStateHelper::Game));
    AddAnyTransition(&_preparingState, when(CameraStateHelper::Preparing));
    AddAnyTransition(&_beforeBonusState, when(CameraStateHelper::BeforeBonus));
    AddAnyTransition(&_bonusState, when(CameraStateHelper::Bonus));
    AddAnyTransition(&_finishState, when(CameraStateHelper::Finish));
    AddAnyTransition(&_specialState1, when(CameraStateHelper::Special1));
    AddAnyTransition(&_specialState2, when(CameraStateHelper::Special2));
    AddAnyTransition(&_specialState3, when(CameraStateHelper::Special3));
}

}  // namespace brenvo_core
