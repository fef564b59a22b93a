#pragma once
// Base of a transition table for a StateMachine. A subclass makes its state
// objects, names the default one and lists the transitions; the constructor
// runs those steps in that order. Load the table with RegisterStates.
#include <utility>
#include <vector>

#include "framework/IState.h"

namespace brenvo_core {

template <typename TContext> class BaseTransitions : public IStateTransitions {
public:
    IState* DefaultState() const override { return _defaultState; }
    const std::vector<StateTransition>& Transitions() const override { return _transitions; }
    const std::vector<AnyStateTransition>& AnyTransitions() const override { return _anyTransitions; }

protected:
    // Subclasses call Build() at the end of their constructor: the steps are
    // virtual, and virtual calls from this base constructor would not reach them.
    explicit BaseTransitions(TContext& context) : Context(context) {}

    void Build() {
        InitStatesObjects();
        _defaultState = GetDefaultState();
        DefineTransitions();
        DefineAnyTransitions();
    }

    virtual IState* GetDefaultState() = 0;
    virtual void InitStatesObjects() = 0;
    virtual void DefineTransitions() = 0;
    virtual void DefineAnyTransitions() = 0;

    void AddAnyTransition(IState* to, Condition condition) { _anyTransitions.push_back({to, std::move(condition)}); }
    void AddTransition(IState* from, IState* to, Condition condition, Condition ignoreExitForFromState = {},
                       Condition ignoreEnterForToState = {}) {
        _transitions.push_back(
            {from, to, std::move(condition), std::move(ignoreExitForFromState), std::move(ignoreEnterForToState)});
    }

    TContext& Context;

private:
    std::vector<AnyStateTransition> _anyTransitions;
    std::vector<StateTransition> _transitions;
    IState* _defaultState = nullptr;
};

}  // namespace brenvo_core
