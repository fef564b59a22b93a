#pragma once
// A small finite state machine. Transitions are keyed by the state object's
// class, not by the object: two states of one class share a transition list.
// Each Tick takes the first true any-transition, else the first true
// transition of the current state's class, then ticks the current state.
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/IState.h"

namespace brenvo_core {

class StateMachine {
public:
    class Transition {
    public:
        Transition(IState* to, Condition condition) : _condition(std::move(condition)), _to(to) {}
        const Condition& GetCondition() const { return _condition; }
        IState* To() const { return _to; }

    private:
        Condition _condition;
        IState* _to;
    };

    // Of several registrations for the same pair of classes, the first pair of
    // ignore conditions is the one kept.
    void AddTransition(IState* from, IState* to, Condition predicate, Condition ignoreExitForFromState = {},
                       Condition ignoreEnterForToState = {});
    void AddAnyTransition(IState* state, Condition predicate);
    void SetState(IState* state);
    void Tick();

    IState* CurrentState() const { return _currentState; }

private:
    using IgnoreConditions = std::pair<Condition, Condition>;  // (exit of from, enter of to)

    const Transition* FindTransition() const;

    static const std::vector<Transition> EmptyTransitions;

    std::vector<Transition> _anyTransitions;
    std::map<std::type_index, std::map<std::type_index, IgnoreConditions>> _transitionConf;
    std::map<std::type_index, std::vector<Transition>> _transitions;
    IState* _currentState = nullptr;
    const std::vector<Transition>* _currentTransitions = &EmptyTransitions;
};

}  // namespace brenvo_core
