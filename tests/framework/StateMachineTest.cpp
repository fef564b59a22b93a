// The state machine's transition rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BaseTransitions.h"
#include "framework/StateMachine.h"
#include "framework/StateMachineExtension.h"

namespace {

using brenvo_core::IState;
using brenvo_core::StateMachine;

using Journal = std::vector<std::string>;

// All states write to one journal, so its entries show the order of calls across states, such as
// idle:exit before walk:enter.
class NamedState : public IState {
public:
    NamedState(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnEnter() override { _journal.push_back(_name + ":enter"); }
    void OnExit() override { _journal.push_back(_name + ":exit"); }
    void Tick() override { _journal.push_back(_name + ":tick"); }

private:
    Journal& _journal;
    std::string _name;
};

// Distinct classes, since the machine keys its tables by class.
class Idle : public NamedState { using NamedState::NamedState; };
class Walk : public NamedState { using NamedState::NamedState; };
class Sprint : public NamedState { using NamedState::NamedState; };

class StateMachineTest : public ::testing::Test {
protected:
    // The journal is declared before the states that refer to it, and the machine after the states
    // it is given pointers to. Members are destroyed in reverse, so nothing outlives what it
    // points at.
    Journal journal;
    Idle idle{journal, "idle"};
    Walk walk{journal, "walk"};
    Sprint run{journal, "run"};
    StateMachine machine;
};

TEST_F(StateMachineTest, SetStateExitsTheOldAndEntersTheNew) {
    // There is no state to leave yet, so the journal starts with an enter and no exit.
    machine.SetState(&idle);
    machine.SetState(&walk);
    machine.SetState(&walk);  // the current state again: nothing happens
    EXPECT_EQ(journal, (Journal{"idle:enter", "idle:exit", "walk:enter"}));
}

TEST_F(StateMachineTest, AnyTransitionIsCheckedFirstAndFirstTrueConditionWins) {
    bool goWalk = true, goRun = true;
    int laterConditionCalls = 0;
    machine.AddTransition(&idle, &walk, [&] { return goWalk; });
    // True whenever it is asked, and it counts the asking, so the count tells whether the machine
    // looked past the first match.
    machine.AddTransition(&idle, &run, [&] { return ++laterConditionCalls > 0; });
    // Added last but checked first: transitions from any state come before the current state's
    // own, whatever the order of registration.
    machine.AddAnyTransition(&run, [&] { return goRun; });
    machine.SetState(&idle);
    journal.clear();

    // One Tick both moves and ticks: it leaves idle, enters run and ticks run, all in the same
    // call.
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &run);
    EXPECT_EQ(journal, (Journal{"idle:exit", "run:enter", "run:tick"}));

    // With the any-transition off, idle's own two are tried in the order they were added. Both
    // would hold, so the order decides.
    goRun = false;
    machine.SetState(&idle);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &walk);  // the first true own transition
    EXPECT_EQ(laterConditionCalls, 0);         // conditions after it are not evaluated
}

TEST_F(StateMachineTest, AnyTransitionToTheCurrentStateHoldsItThere) {
    // A match with the current state causes no exit or enter, but it still ends the search, so the
    // idle-to-walk condition, though true, has no effect.
    machine.AddAnyTransition(&idle, [] { return true; });
    machine.AddTransition(&idle, &walk, [] { return true; });
    machine.SetState(&idle);
    journal.clear();

    machine.Tick();
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &idle);
    EXPECT_EQ(journal, (Journal{"idle:tick", "idle:tick"}));
}

TEST_F(StateMachineTest, TransitionsBelongToTheStateClassNotTheObject) {
    // The transition was added with `idle`, yet it fires for this object too, because both are of
    // class Idle.
    Idle otherIdle{journal, "other-idle"};
    machine.AddTransition(&idle, &walk, [] { return true; });
    machine.SetState(&otherIdle);
    machine.Tick();
    EXPECT_EQ(machine.CurrentState(), &walk);
}

TEST_F(StateMachineTest, StateWithoutTransitionsStillTicks) {
    machine.AddTransition(&idle, &walk, [] { return true; });
    machine.SetState(&run);
    journal.clear();
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"run:tick"}));
}

TEST_F(StateMachineTest, IgnoreConditionsSkipExitAndEnterAndTheFirstRegistrationIsKept) {
    // The second condition skips the exit and the third skips the enter. Here they are true and
    // false, so idle:exit is left out and walk:enter stays. The later registration's pair would
    // give the reverse: idle:exit and no walk:enter.
    machine.AddTransition(&idle, &walk, [] { return true; }, [] { return true; }, [] { return false; });
    // Same pair of classes again: its ignore conditions are not used.
    machine.AddTransition(&idle, &walk, [] { return false; }, [] { return false; }, [] { return true; });
    machine.SetState(&idle);
    journal.clear();

    machine.Tick();
    EXPECT_EQ(journal, (Journal{"walk:enter", "walk:tick"}));  // no idle:exit
}

class WalkTable : public brenvo_core::BaseTransitions<Journal> {
public:
    // Build is called here and not in the base constructor, where the overrides of this class
    // could not be reached yet. By now `_go` is bound as well.
    WalkTable(Journal& journal, bool& go) : BaseTransitions(journal), _go(go) { Build(); }

protected:
    // The table owns its states and hands out bare pointers, so it has to live as long as a
    // machine that uses it is being ticked.
    IState* GetDefaultState() override { return _idle.get(); }
    void InitStatesObjects() override {
        // Context is the journal passed to the base. The states must exist before the transitions
        // are defined, as those take their addresses.
        _idle = std::make_unique<Idle>(Context, "idle");
        _walk = std::make_unique<Walk>(Context, "walk");
    }
    // The condition reads `_go` through the table at every check, so the test can change its own
    // variable after registration.
    void DefineTransitions() override { AddTransition(_idle.get(), _walk.get(), [this] { return _go; }); }
    // It never holds, so it must not disturb the table's ordinary transition.
    void DefineAnyTransitions() override { AddAnyTransition(_idle.get(), [] { return false; }); }

private:
    bool& _go;
    std::unique_ptr<IState> _idle;
    std::unique_ptr<IState> _walk;
};

TEST_F(StateMachineTest, RegisterStatesLoadsTheTableAndEntersTheDefaultState) {
    bool go = false;
    WalkTable table(journal, go);
    brenvo_core::StateMachineExtension::RegisterStates(machine, table);
    // Registering alone enters the default state; no Tick is needed for that.
    EXPECT_EQ(journal, (Journal{"idle:enter"}));

    machine.Tick();
    go = true;
    machine.Tick();
    EXPECT_EQ(journal, (Journal{"idle:enter", "idle:tick", "idle:exit", "walk:enter", "walk:tick"}));
}

}  // namespace
