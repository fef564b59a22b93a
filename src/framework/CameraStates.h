/*
 * Splits the camera states into a base class that does the switching and nine final classes that
 * differ only in the parameter name they hand to it. The base reaches the animator through the
 * manager on each entry and exit, so the states keep no animator reference of their own.
 */
#pragma once
// The camera manager's states. Each one holds its animator parameter true
// while it is current; entering a state whose parameter the animator lacks
// throws std::invalid_argument, as the scene is then set up wrong.
#include "framework/IState.h"

namespace brenvo_core {

class CameraManager;

class CameraState : public IState {
public:
    void OnEnter() override;
    void OnExit() override;
    void Tick() override {}

protected:
    // Neither argument is copied: the manager and the name's characters must both outlive the
    // state. The derived classes meet this for the name by passing string literals.
    CameraState(CameraManager& cameraManager, const char* parameterName)
        : _cameraManager(cameraManager), _parameterName(parameterName) {}

private:
    CameraManager& _cameraManager;
    const char* _parameterName;
};

class CameraPreparingState final : public CameraState {
public:
    // Must equal the animator's parameter name exactly, as OnEnter compares whole strings;
    // renaming one side alone makes entry throw.
    static constexpr const char* ParameterName = "Preparing";
    explicit CameraPreparingState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraStartState final : public CameraState {
public:
    static constexpr const char* ParameterName = "Start";
    explicit CameraStartState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraGameState final : public CameraState {
public:
    static constexpr const char* ParameterName = "Game";
    explicit CameraGameState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraBeforeBonusState final : public CameraState {
public:
    static constexpr const char* ParameterName = "BeforeBonus";
    explicit CameraBeforeBonusState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraBonusState final : public CameraState {
public:
    static constexpr const char* ParameterName = "Bonus";
    explicit CameraBonusState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraFinishState final : public CameraState {
public:
    static constexpr const char* ParameterName = "Finish";
    explicit CameraFinishState(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraSpecialState1 final : public CameraState {
public:
    // The parameter names of the special states differ from their enum values:
    // CameraStateHelper::Special1 goes with "SpecialState1".
    static constexpr const char* ParameterName = "SpecialState1";
    explicit CameraSpecialState1(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraSpecialState2 final : public CameraState {
public:
    static constexpr const char* ParameterName = "SpecialState2";
    explicit CameraSpecialState2(CameraManager& m) : CameraState(m, ParameterName) {}
};

class CameraSpecialState3 final : public CameraState {
public:
    static constexpr const char* ParameterName = "SpecialState3";
    explicit CameraSpecialState3(CameraManager& m) : CameraState(m, ParameterName) {}
};

}  // namespace brenvo_core
