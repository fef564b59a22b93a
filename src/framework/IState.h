#pragma once
// A state of a StateMachine, and the table of transitions between states.
#include <functional>
#include <vector>

namespace brenvo_core {

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void Tick() = 0;
};

using Condition = std::function<bool()>;

// One entry of a transition table. The ignore conditions may be empty (false).
struct StateTransition {
    IState* from = nullptr;
    IState* to = nullptr;
    Condition condition;
    Condition ignoreExitForFromState;
    Condition ignoreEnterForToState;
};

struct AnyStateTransition {
    IState* to = nullptr;
    Condition condition;
};

class IStateTransitions {
public:
    virtual ~IStateTransitions() = default;
    virtual IState* DefaultState() const = 0;
    virtual const std::vector<StateTransition>& Transitions() const = 0;
    virtual const std::vector<AnyStateTransition>& AnyTransitions() const = 0;
};

}  // namespace brenvo_core
