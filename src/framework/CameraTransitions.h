#pragma once
// The camera manager's table: no ordinary transitions, one any-transition per
// state on its own CameraStateHelper value, so a request switches on the next
// tick and a repeated request changes nothing. The game state is the default.
#include "framework/BaseTransitions.h"
#include "framework/CameraStates.h"

namespace brenvo_core {

class CameraManager;

class CameraTransitions : public BaseTransitions<CameraManager> {
public:
    explicit CameraTransitions(CameraManager& cameraManager);

protected:
    IState* GetDefaultState() override { return &_gameState; }
    void InitStatesObjects() override {}  // the states are members, made with the table
    void DefineTransitions() override {}
    void DefineAnyTransitions() override;

private:
    CameraPreparingState _preparingState;
    CameraStartState _startState;
    CameraGameState _gameState;
    CameraBeforeBonusState _beforeBonusState;
    CameraBonusState _bonusState;
    CameraFinishState _finishState;
    CameraSpecialState1 _specialState1;
    CameraSpecialState2 _specialState2;
    CameraSpecialState3 _specialState3;
};

}  // namespace brenvo_core
