/*
 * Copies a transition table into a StateMachine and enters the default state last, because
 * SetState picks the class's transition list on entry and OnEnter may run at once.
 */
#include "framework/StateMachineExtension.h"

namespace brenvo_core {

void StateMachineExtension::RegisterStates(StateMachine& stateMachine, const IStateTransitions& stateTransitions) {
    for (const StateTransition& t : stateTransitions.Transitions())
        stateMachine.AddTransition(t.from, t.to, t.condition, t.ignoreExitForFromState, t.ignoreEnterForToState);
    for (const AnyStateTransition& t : stateTransitions.AnyTransitions())
        stateMachine.AddAnyTransition(t.to, t.condition);
    stateMachine.SetState(stateTransitions.DefaultState());
}

}  // namespace brenvo_core
