// Routines and delayed calls on a hand-stepped clock (0.1 s frames).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/EngineFixture.h"

using ::testing::ElementsAre;
using namespace engine;

namespace {

class Routines : public enginetest::EngineFixture {
protected:
    // The recorder writes to the journal while the tests write to trace, so the owner's own
    // moments do not mix with the entries being checked.
    Component& NewOwner(const std::string& name = "owner") {
        return scene().CreateObject(name).AddComponent<enginetest::Recorder>(journal, name);
    }
};

// The game time at which each step of a routine ran, in tenths of a second.
Routine Timeline(std::vector<std::string>& trace, const Time& time) {
    // The lambda lives in the coroutine's frame and is still there after each wait. The trace and
    // the clock are references, so both must outlive the routine.
    auto stamp = [&](const char* what) {
        // Adding 0.5 before the cast rounds to the nearest tenth. Summed frame times may fall just
        // short, and a time of 0.2999 would otherwise be cut to 2 instead of giving 3.
        trace.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(time.GameTime() * 10 + 0.5)));
    };
    stamp("begin");
    co_await WaitForSeconds{0.25f};
    stamp("seconds");
    co_await NextFrame{};
    stamp("frame");
    co_await NextFrame{};
    stamp("frame");
}

TEST_F(Routines, WaitsResumeOnTheFrameThatMeetsThem) {
    NewOwner().StartRoutine(Timeline(trace, engine.Time()));
    EXPECT_THAT(trace, ElementsAre("begin@0"));  // runs at once up to its first wait
    Frames(6);
    // The wait of 0.25 s ends between the frames at 0.2 and 0.3, so it resumes at 0.3. Each
    // NextFrame then takes one frame, and the sixth frame finds the routine finished.
    EXPECT_THAT(trace, ElementsAre("begin@0", "seconds@3", "frame@4", "frame@5"));
}

// Started from Update: a NextFrame wait must not end in the same frame.
class FrameWaiter : public Component {
public:
    std::vector<long> resumedAt;
    void Update() override {
        // One routine is enough. Without the flag each Update would start another and add more
        // frame numbers to the list.
        if (!_started) {
            _started = true;
            StartRoutine(Wait());
        }
    }

private:
    Routine Wait() {
        co_await NextFrame{};
        resumedAt.push_back(Engine::Current().Time().FrameCount());
    }
    bool _started = false;
};

TEST_F(Routines, NextFrameStartedInUpdateResumesOnTheNextFrame) {
    auto& w = scene().CreateObject("w").AddComponent<FrameWaiter>();
    Frame();  // frame 1 starts the routine
    EXPECT_TRUE(w.resumedAt.empty());
    Frame();
    // The routine starts during frame 1 and resumes in frame 2. A 1 here would mean that the
    // scheduler resumed it later in the frame that started it.
    EXPECT_THAT(w.resumedAt, ElementsAre(2));
}

TEST_F(Routines, RealtimeWaitGoesOnWhileGameTimeIsStopped) {
    // A coroutine lambda reads its captures through the lambda object, not from a copy in its own
    // frame. It is kept in a local variable so that it still exists when the routine resumes in
    // later frames.
    auto routine = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.2f};
        trace.push_back("real");
        co_await WaitForSeconds{0.1f};
        trace.push_back("game");
    };
    engine.Time().SetTimeScale(0);
    NewOwner().StartRoutine(routine());
    // Two frames add 0.2 s of real time, which ends the first wait even at time scale 0. The
    // second wait counts game time, so the five frames after it bring it no nearer.
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("real"));
    Frames(5);
    EXPECT_THAT(trace, ElementsAre("real"));
    engine.Time().SetTimeScale(1);
    // The first frame at scale 1 adds 0.1 s of game time, exactly the length of the pending wait.
    Frame();
    EXPECT_THAT(trace, ElementsAre("real", "game"));
}

TEST_F(Routines, ZeroSecondWaitStillWaitsAFrame) {
    auto routine = [&]() -> Routine {
        // The wait is already over when it is asked for, but it must still suspend. A routine that
        // loops on a zero wait would otherwise never give control back to the frame.
        co_await WaitForSeconds{0};
        trace.push_back("after");
    };
    NewOwner().StartRoutine(routine());
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_THAT(trace, ElementsAre("after"));
}

TEST_F(Routines, WaitUntilAndWaitWhileCheckEveryFrame) {
    bool open = false;
    auto routine = [&]() -> Routine {
        // The condition captures the flag by reference, so each check sees what the test last set.
        // A copy would stay false for good.
        co_await WaitUntil{[&] { return open; }};
        trace.push_back("opened");
        co_await WaitWhile{[&] { return open; }};
        trace.push_back("closed");
    };
    NewOwner().StartRoutine(routine());
    Frames(3);
    EXPECT_TRUE(trace.empty());
    open = true;
    Frame();
    EXPECT_THAT(trace, ElementsAre("opened"));
    // The flag is still true during these two frames, so WaitWhile has to hold. Only the frame
    // after the flag is cleared lets the routine finish.
    Frames(2);
    open = false;
    Frame();
    EXPECT_THAT(trace, ElementsAre("opened", "closed"));
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child begin");
    co_await WaitForSeconds{0.2f};
    trace.push_back("child end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto parent = [&]() -> Routine {
        trace.push_back("parent begin");
        // Awaiting another routine starts it at once, up to its own first wait. That is why "child
        // begin" is in the trace before any frame has run.
        co_await Child(trace);
        trace.push_back("parent end");
    };
    RoutineHandle h = NewOwner().StartRoutine(parent());
    EXPECT_THAT(trace, ElementsAre("parent begin", "child begin"));
    Frame();
    EXPECT_EQ(trace.size(), 2u);
    // The child's 0.2 s are over in this second frame. The parent goes on in the same frame,
    // without losing one between the child's end and its own next step.
    Frame();
    EXPECT_THAT(trace, ElementsAre("parent begin", "child begin", "child end", "parent end"));
    EXPECT_FALSE(engine.Scheduler().IsRunning(h));
}

Routine Forever(int& ticks) {
    for (;;) {
        // The count goes up before the wait, so starting the routine gives 1 and each frame adds
        // 1. The tests below use this: after n frames a running routine has counted n + 1.
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(Routines, StopByHandleStopsOnlyThatRoutine) {
    Component& owner = NewOwner();
    int a = 0, b = 0;
    RoutineHandle ha = owner.StartRoutine(Forever(a));
    RoutineHandle hb = owner.StartRoutine(Forever(b));
    Frames(2);
    owner.StopRoutine(ha);
    Frames(2);
    // The stopped routine counted once at the start and twice in the first two frames. The other
    // one went on for two more, which gives 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(engine.Scheduler().IsRunning(ha));
    EXPECT_TRUE(engine.Scheduler().IsRunning(hb));
}

TEST_F(Routines, RoutineStoppingItselfRunsNoFurther) {
    Component& owner = NewOwner();
    RoutineHandle self = 0;
    auto routine = [&]() -> Routine {
        // The handle is assigned only when StartRoutine returns, and the routine runs inside that
        // call up to its first wait. Waiting one frame first makes sure that it reads the real
        // handle and not 0.
        co_await NextFrame{};
        trace.push_back("before stop");
        // Stopping does not cut off the code that is running. The routine goes on to its next
        // co_await, and there it must end without starting the child.
        owner.StopRoutine(self);
        co_await Child(trace);  // must not start
        trace.push_back("after stop");
    };
    self = owner.StartRoutine(routine());
    Frames(4);
    EXPECT_THAT(trace, ElementsAre("before stop"));
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    Component& owner = NewOwner();
    int ticks = 0;
    owner.StartRoutine(Forever(ticks));
    Frame();
    Destroy(owner.gameObject());
    Frame();  // still runs in the frame of the Destroy call
    // The count is taken after the frame, since the routine may still run in it. From here on it
    // must not change.
    const int atDestroy = ticks;
    Frames(3);
    EXPECT_EQ(ticks, atDestroy);
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, DeactivatingTheOwnerStopsItsRoutinesForGood) {
    Component& owner = NewOwner();
    int ticks = 0;
    owner.StartRoutine(Forever(ticks));
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);  // back on at once: the routine stays stopped
    Frames(3);
    // The single tick comes from the start. Switching the object back on before any frame must not
    // bring the routine back.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owner.StartRoutine(Forever(ticks)) != 0, true);
    owner.SetEnabled(false);  // disabling alone does not stop routines
    Frames(2);
    // The new routine raises the count from 1 to 2 when it starts, and two frames make it 4
    // although the owner is disabled.
    EXPECT_EQ(ticks, 4);
}

TEST_F(Routines, RoutineDeactivatingItsOwnerWhileAwaitingAChildLeaksNothing) {
    Component& owner = NewOwner();
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        // This stops the routine from inside, just before it awaits a child. That child has been
        // created but must not begin, and neither of the two may stay in the scheduler's count.
        owner.gameObject().SetActive(false);
        co_await Child(trace);
    };
    owner.StartRoutine(routine());
    Frames(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, InactiveObjectCannotStartRoutines) {
    Component& owner = NewOwner();
    owner.gameObject().SetActive(false);
    int ticks = 0;
    // A handle of 0 means that nothing was started. The tick count shows that the body did not run
    // even up to its first wait.
    EXPECT_EQ(owner.StartRoutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, WaitForFixedUpdateResumesAfterEachFixedStep) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++steps;
        }
    };
    NewOwner().StartRoutine(routine());
    Frame(0.1f);  // five fixed steps of 0.02 s
    // The routine waits before it counts, so the start adds nothing. A frame of 0.1 s holds five
    // steps of 0.02 s, and the wait has to end once after each of them, not once per frame.
    EXPECT_EQ(steps, 5);
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    auto routine = []() -> Routine {
        // Waiting first makes the throw happen inside a frame, where the scheduler has to catch
        // it, and not inside StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("broken wait");
    };
    NewOwner().StartRoutine(routine());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken wait"));
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, ThrowingWaitConditionEndsOnlyItsRoutine) {
    int ticks = 0;
    auto routine = []() -> Routine {
        // Here the exception comes from the condition while it is being checked, not from the
        // routine's own body. It must still end this routine alone.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("Camera did not found"); }};
    };
    Component& owner = NewOwner();
    owner.StartRoutine(routine());
    owner.StartRoutine(Forever(ticks));
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Camera did not found"));
    // One count at the start and one in each of two frames: the other routine of the same owner
    // lost no frame to the exception.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 1u);
}

class DelayedCalls : public Routines {};

TEST_F(DelayedCalls, RunInTheOrderTheyFallDue) {
    Component& owner = NewOwner();
    // The calls are asked for in an order that differs from their due times, so running them
    // simply as asked would put "late" first.
    owner.Invoke("late", 0.3f, [&] { trace.push_back("late"); });
    owner.Invoke("early", 0.1f, [&] { trace.push_back("early"); });
    owner.Invoke("tie", 0.3f, [&] { trace.push_back("tie"); });
    EXPECT_TRUE(owner.IsInvoking("late"));
    EXPECT_FALSE(owner.IsInvoking("other"));
    Frame();
    EXPECT_THAT(trace, ElementsAre("early"));
    EXPECT_FALSE(owner.IsInvoking("early"));
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("early", "late", "tie"));  // several due together: in the order asked
    EXPECT_FALSE(owner.IsInvoking("late"));
}

TEST_F(DelayedCalls, CancelByNameOrAll) {
    Component& owner = NewOwner();
    Component& other = NewOwner("other");
    owner.Invoke("a", 0.1f, [&] { trace.push_back("a"); });
    owner.Invoke("a", 0.2f, [&] { trace.push_back("a2"); });
    owner.Invoke("b", 0.1f, [&] { trace.push_back("b"); });
    other.Invoke("a", 0.1f, [&] { trace.push_back("other a"); });
    // This takes away both pending calls named "a" of this owner, the one due at 0.1 s and the one
    // due at 0.2 s. The call of the same name on the other owner stays.
    owner.CancelInvoke("a");
    EXPECT_FALSE(owner.IsInvoking("a"));
    EXPECT_TRUE(other.IsInvoking("a"));
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("b", "other a"));

    owner.Invoke("c", 0.1f, [&] { trace.push_back("c"); });
    owner.Invoke("d", 0.1f, [&] { trace.push_back("d"); });
    owner.CancelInvoke();
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("b", "other a"));
}

TEST_F(DelayedCalls, CallCancellingAnotherDueInTheSameFrameStopsIt) {
    Component& owner = NewOwner();
    owner.Invoke("first", 0.1f, [&] {
        trace.push_back("first");
        // Both calls are due in this frame. The scheduler may not treat the second as already
        // chosen to run; it has to notice the cancel before it gets there.
        owner.CancelInvoke("second");
    });
    owner.Invoke("second", 0.1f, [&] { trace.push_back("second"); });
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("first"));
}

TEST_F(DelayedCalls, CallMayInvokeAgainAndKeepsRunningWhileDisabled) {
    Component& owner = NewOwner();
    // The function refers to itself by name, so it needs a declared type and is captured by
    // reference. It must stay alive as long as a call is pending.
    std::function<void()> tick = [&] {
        trace.push_back("tick");
        owner.Invoke("tick", 0.1f, tick);
    };
    owner.Invoke("tick", 0.1f, tick);
    owner.SetEnabled(false);
    Frames(3);
    // Each call asks for the next one 0.1 s later, which makes one tick per frame, at 0.1, 0.2 and
    // 0.3. A fourth call is then pending.
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(owner.IsInvoking("tick"));
}

TEST_F(DelayedCalls, DestroyedOwnerNeitherRunsNorReportsItsCalls) {
    Component& owner = NewOwner();
    owner.Invoke("never", 0.5f, [&] { trace.push_back("never"); });
    Destroy(owner.gameObject());
    Frame();
    // The owner is gone after the frame, so its own IsInvoking can no longer be called. The
    // scheduler is asked instead and uses the address to find the entries.
    EXPECT_FALSE(engine.Scheduler().IsInvoking(&owner, "never"));
    Frames(6);
    EXPECT_TRUE(trace.empty());
}

TEST_F(DelayedCalls, FollowGameTimeScale) {
    Component& owner = NewOwner();
    owner.Invoke("slow", 0.2f, [&] { trace.push_back("slow"); });
    // The scale changes after the call was asked for and must still count. Each frame now adds
    // 0.05 s of game time: three give 0.15, which is too early, and the fourth reaches 0.2.
    engine.Time().SetTimeScale(0.5f);
    Frames(3);
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_THAT(trace, ElementsAre("slow"));
}

}  // namespace

namespace {

TEST_F(Routines, HandleNamesTheStartedRoutineEvenWhenItStartsAnother) {
    Component& owner = NewOwner();
    int inner = 0, outer = 0;
    auto starter = [&]() -> Routine {
        // This starts a second routine while StartRoutine for the first has not returned yet. The
        // handle returned outside must belong to the outer routine, not to the one started last.
        owner.StartRoutine(Forever(inner));
        co_await Forever(outer);
    };
    RoutineHandle h = owner.StartRoutine(starter());
    owner.StopRoutine(h);
    Frames(2);
    EXPECT_EQ(outer, 1);
    // Stopping the outer routine also ends the one it awaits, so that count stays at 1. The inner
    // one is independent and reaches 1 + 2 = 3.
    EXPECT_EQ(inner, 3);
}

TEST_F(DelayedCalls, ThrowingCallIsLoggedAndTheOthersStillRun) {
    Component& owner = NewOwner();
    owner.Invoke("bad", 0.1f, [] { throw std::runtime_error("no level"); });
    owner.Invoke("good", 0.1f, [&] { trace.push_back("good"); });
    Frame();
    EXPECT_THAT(trace, ElementsAre("good"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no level"));
}

// Each owner's calls and routines are found through its own entries: many
// owners with work pending, half of them destroyed in one frame.
TEST_F(DelayedCalls, DestroyingHalfOfManyOwnersStopsExactlyTheirWork) {
    std::vector<Component*> owners;
    // The routines keep references to elements of steps, so the vector gets its full size here and
    // must not grow afterwards.
    std::vector<int> calls(40, 0), steps(40, 0);
    for (int i = 0; i < 40; ++i) {
        Component& owner = NewOwner("owner" + std::to_string(i));
        owners.push_back(&owner);
        owner.Invoke("call", 0.25f, [&calls, i] { ++calls[i]; });
        // The lambda object is a temporary that is gone before the routine resumes, so it captures
        // nothing. The counter is passed as a parameter, because the coroutine keeps its
        // parameters in its own frame.
        owner.StartRoutine([](int& count) -> Routine {
            for (;;) {
                ++count;
                co_await NextFrame{};
            }
        }(steps[i]));
    }
    for (int i = 0; i < 40; i += 2) Destroy(owners[i]->gameObject());
    Frame();
    // The destroyed owners still take part in the frame just run, so the comparison starts from
    // the counts after it. Four more frames bring the time to 0.5 s, well past the 0.25 s of the
    // calls.
    const std::vector<int> stepsAtDestroy = steps;
    Frames(4);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const bool destroyed = i % 2 == 0;
        EXPECT_EQ(calls[i], destroyed ? 0 : 1);
        EXPECT_EQ(steps[i] > stepsAtDestroy[i], !destroyed);
        EXPECT_EQ(engine.Scheduler().IsInvoking(owners[i], ""), false);
    }
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 20u);
}

class Plain : public Component {};

// The running order's rules, each on a fresh engine: which calls run and when,
// as "label@tenths of a second". Owners a and b, and calls without one.
struct OrderRule {
    // Text shown with a failure, so that the rule can be told from the parameter's number.
    const char* rule;
    // Runs once, before the first frame. The calls it asks for outlive it, so they must copy what
    // they need from its arguments.
    std::function<void(Component& a, Component& b, Scheduler& s, const std::function<void(const char*)>& note,
                       const std::function<void(Component&)>& destroy)>
        setup;
    std::vector<std::string> expected;
};

// The table is built on the first call and shared after that, so the test and the line that counts
// the rules see the same list in whichever order they ask.
const std::vector<OrderRule>& OrderRules() {
    using Note = const std::function<void(const char*)>&;
    using Kill = const std::function<void(Component&)>&;
    static const std::vector<OrderRule> rules = {
        {"due together: in the order asked, with or without an owner",
         [](Component& a, Component& b, Scheduler& s, Note note, Kill) {
             // Capturing by value copies the note function. The argument is a temporary
             // std::function that ends with the setup call, long before the delayed call runs.
             s.Invoke("u1", 0.2f, [=] { note("u1"); });
             a.Invoke("a1", 0.2f, [=] { note("a1"); });
             s.Invoke("u2", 0.1f, [=] { note("u2"); });
             b.Invoke("b1", 0.2f, [=] { note("b1"); });
             s.Invoke("u3", 0.2f, [=] { note("u3"); });
         },
         {"u2@1", "u1@2", "a1@2", "b1@2", "u3@2"}},
        {"asked from inside a call: a later frame, even when due at once",
         [](Component& a, Component&, Scheduler& s, Note note, Kill) {
             // The component and the scheduler are captured by reference because the call must
             // reach the real ones, which live on after the setup. The note is still copied.
             a.Invoke("first", 0.1f, [=, &a, &s] {
                 note("first");
                 // A delay of zero is due at once, at 0.1 s, but the call was asked for while the
                 // frame's calls were running. It waits for the next frame, so "second" runs
                 // before it.
                 a.Invoke("zero", 0.0f, [=] { note("zero"); });
                 s.Invoke("free", 0.0f, [=] { note("free"); });
             });
             a.Invoke("second", 0.1f, [=] { note("second"); });
         },
         {"first@1", "second@1", "zero@2", "free@2"}},
        {"cancelled while pending: only that owner's calls of that name",
         [](Component& a, Component& b, Scheduler& s, Note note, Kill) {
             a.Invoke("x", 0.2f, [=] { note("ax"); });
             a.Invoke("y", 0.2f, [=] { note("ay"); });
             b.Invoke("x", 0.2f, [=] { note("bx"); });
             s.Invoke("x", 0.2f, [=] { note("ux"); });
             a.Invoke("x", 0.3f, [=] { note("ax2"); });
             a.CancelInvoke("x");
             // A null owner stands for the calls made without one. Only "ux" is taken away, and
             // the call named "x" of owner b is left alone.
             s.CancelInvoke(nullptr, "x");
             a.Invoke("x", 0.1f, [=] { note("ax3"); });  // asked again after the cancel
         },
         {"ax3@1", "ay@2", "bx@2"}},
        {"cancelled by an earlier call due in the same frame",
         [](Component& a, Component& b, Scheduler&, Note note, Kill) {
             a.Invoke("first", 0.1f, [=, &b] {
                 note("first");
                 b.CancelInvoke();
             });
             b.Invoke("second", 0.1f, [=] { note("second"); });
             a.Invoke("third", 0.1f, [=] { note("third"); });
         },
         {"first@1", "third@1"}},
        {"owner destroyed while pending: the others keep their order",
         [](Component& a, Component& b, Scheduler& s, Note note, Kill destroy) {
             a.Invoke("a", 0.2f, [=] { note("a"); });
             s.Invoke("u", 0.2f, [=] { note("u"); });
             b.Invoke("b", 0.2f, [=] { note("b"); });
             a.Invoke("a2", 0.3f, [=] { note("a2"); });
             // The destruction is asked for before the first frame and done at its end, so neither
             // call of a reaches its due time. The calls on both sides of the removed one keep
             // their order.
             destroy(a);
         },
         {"u@2", "b@2"}},
    };
    return rules;
}

class DelayedCallOrder : public DelayedCalls, public ::testing::WithParamInterface<size_t> {};

TEST_P(DelayedCallOrder, FollowsItsRule) {
    const OrderRule& rule = OrderRules()[GetParam()];
    SCOPED_TRACE(rule.rule);
    auto note = [this](const char* label) {
        trace.push_back(std::string(label) + "@" + std::to_string(static_cast<int>(engine.Time().GameTime() * 10 + 0.5)));
    };
    auto destroy = [](Component& c) { Destroy(c.gameObject()); };
    Component& a = scene().CreateObject("a").AddComponent<Plain>();
    Component& b = scene().CreateObject("b").AddComponent<Plain>();
    rule.setup(a, b, engine.Scheduler(), note, destroy);
    // Five frames reach 0.5 s, past the longest delay in the table, 0.3 s. A call that should have
    // been cancelled has time to show up.
    Frames(5);
    EXPECT_EQ(trace, rule.expected);
    EXPECT_FALSE(engine.Scheduler().IsInvoking(&b, ""));
}

// The parameter is an index into the table, and the end of the range is not included. A new rule
// in the table therefore gets its own test with no change here.
INSTANTIATE_TEST_SUITE_P(Rules, DelayedCallOrder, ::testing::Range<size_t>(0, OrderRules().size()));

// Hundreds pending over a few owners and none, a third cancelled by name in a
// scattered order: the rest run in due order (ties: as asked) and each is
// reported pending exactly until it runs or is cancelled.
TEST_F(DelayedCalls, ManyPendingWithScatteredCancelsKeepTheirOrder) {
    // The first entry is null, so about a quarter of the calls have no owner.
    std::vector<Component*> owners = {nullptr};
    for (int i = 0; i < 3; ++i) owners.push_back(&NewOwner("owner" + std::to_string(i)));
    struct Call {
        int tenths;
        Component* owner;
        bool cancelled = false;
    };
    std::vector<Call> calls;
    std::vector<int> ran;
    // A fixed start value gives the same calls in each run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after a short
        // period. The unsigned product may overflow and wraps by definition.
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 600; ++i) {
        // Delays go from 1 to 20 tenths, so 600 calls share 20 due times and there are many ties.
        // Values in braces are evaluated left to right, which fixes the order of the two draws.
        calls.push_back({1 + static_cast<int>(next(20)), owners[next(4)]});
        engine.Scheduler().Invoke("c" + std::to_string(i), 0.1f * static_cast<float>(calls[i].tenths),
                                  [&ran, i] { ran.push_back(i); }, calls[i].owner);
    }
    for (int k = 0; k < 600; k += 3) {
        // 7919 shares no factor with 600, so the 200 values of k give 200 different calls: k = 3
        // gives 357 and k = 6 gives 114. Names are unique, so each cancel removes one call.
        const int i = static_cast<int>((static_cast<unsigned>(k) * 7919u) % 600u);  // scattered
        calls[i].cancelled = true;
        engine.Scheduler().CancelInvoke(calls[i].owner, "c" + std::to_string(i));
    }
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(engine.Scheduler().IsInvoking(calls[i].owner, "c" + std::to_string(i)), !calls[i].cancelled) << i;
    std::vector<int> expected;
    for (int i = 0; i < 600; ++i)
        if (!calls[i].cancelled) expected.push_back(i);
    // The indexes were added in the order asked, and a stable sort keeps that order among equal
    // delays. This is exactly the rule for ties.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int x, int y) { return calls[x].tenths < calls[y].tenths; });
    Frames(10);
    for (int i = 0; i < 600; ++i) {
        // Ten frames add up to about 1.0 s, and rounding decides whether a call due at that moment
        // has already run. Those calls are left out here and still checked in the final order.
        if (calls[i].tenths == 10) continue;  // on the edge of the frame
        const bool pending = !calls[i].cancelled && calls[i].tenths > 10;
        ASSERT_EQ(engine.Scheduler().IsInvoking(calls[i].owner, "c" + std::to_string(i)), pending) << i;
    }
    // With these the time reaches 2.2 s, past the longest delay of 2.0 s, so each call that was
    // not cancelled has run.
    Frames(12);
    EXPECT_EQ(ran, expected);
}

}  // namespace
