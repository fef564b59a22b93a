#pragma once
#include "framework/IState.h"
#include "framework/StateMachine.h"

namespace brenvo_core {

class StateMachineExtension {
public:
    // Loads the table into the machine and enters its default state.
    static void RegisterStates(StateMachine& stateMachine, const IStateTransitions& stateTransitions);
};

}  // namespace brenvo_core
