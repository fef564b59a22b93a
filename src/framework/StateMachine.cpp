/*
 * Runs the switch from one state to the next: Tick asks FindTransition for a target, SetState
 * exits the old state and enters the new one, and the state then current is ticked. SetState also
 * points _currentTransitions at the new class's list, so register a class's first transition
 * before entering it.
 */
#include "framework/StateMachine.h"

#include <typeinfo>

namespace brenvo_core {

const std::vector<StateMachine::Transition> StateMachine::EmptyTransitions;

void StateMachine::AddTransition(IState* from, IState* to, Condition predicate, Condition ignoreExitForFromState,
                                 Condition ignoreEnterForToState) {
    auto& list = _transitions[typeid(*from)];
    auto& conf = _transitionConf[typeid(*from)];
    // try_emplace leaves an existing pair alone, while the predicate below is appended each time.
    conf.try_emplace(typeid(*to), std::move(ignoreExitForFromState), std::move(ignoreEnterForToState));
    list.emplace_back(to, std::move(predicate));
}

void StateMachine::AddAnyTransition(IState* state, Condition predicate) {
    _anyTransitions.emplace_back(state, std::move(predicate));
}

void StateMachine::SetState(IState* state) {
    if (state == _currentState) return;

    bool ignoreExit = false;
    bool ignoreEnter = false;
    // An unset ignore condition counts as false. Both are asked before OnExit, while the old state
    // is still current.
    if (_currentState && state) {
        if (auto from = _transitionConf.find(typeid(*_currentState)); from != _transitionConf.end()) {
            if (auto to = from->second.find(typeid(*state)); to != from->second.end()) {
                ignoreExit = to->second.first && to->second.first();
                ignoreEnter = to->second.second && to->second.second();
            }
        }
    }

    if (!ignoreExit && _currentState) _currentState->OnExit();
    _currentState = state;
    _currentTransitions = &EmptyTransitions;
    if (state) {
        if (auto found = _transitions.find(typeid(*state)); found != _transitions.end())
            _currentTransitions = &found->second;
    }
    // Runs last, so OnEnter already sees this state as current. Setting null only exits.
    if (!ignoreEnter && _currentState) _currentState->OnEnter();
}

// Registration order is priority. A true any-transition wins even when it leads to the current
// state, where SetState does nothing.
const StateMachine::Transition* StateMachine::FindTransition() const {
    for (const Transition& t : _anyTransitions)
        if (t.GetCondition()()) return &t;
    for (const Transition& t : *_currentTransitions)
        if (t.GetCondition()()) return &t;
    return nullptr;
}

void StateMachine::Tick() {
    if (const Transition* transition = FindTransition()) SetState(transition->To());
    if (_currentState) _currentState->Tick();
}

}  // namespace brenvo_core
