// Routines and delayed calls on a hand-stepped clock (0.1 s frames).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using ::testing::ElementsAre;
using namespace engine;

namespace {

// The owner's own moments go to the journal, while the tests write to the trace, so the trace
// holds nothing but the steps of routines and delayed calls.
class Routines : public enginetest::EngineFixture {
protected:
    Component& NewOwner(const std::string& name = "owner") {
        return scene().CreateObject(name).AddComponent<enginetest::Recorder>(journal, name);
    }
};

// The game time at which each step of a routine ran, in tenths of a second.
Routine Timeline(std::vector<std::string>& trace, const Time& time) {
    auto stamp = [&](const char* what) {
        // The added 0.5 rounds to the nearest tenth. Without it a time stored as slightly under
        // 0.3 would be cut down to 2 instead of 3.
        trace.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(time.GameTime() * 10 + 0.5)));
    };
    stamp("begin");
    // Frames end at 0.1, 0.2 and 0.3, so a wait of 0.25 s is met on the third one and the stamp
    // reads 3.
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
    EXPECT_THAT(trace, ElementsAre("begin@0", "seconds@3", "frame@4", "frame@5"));
}

// Started from Update: a NextFrame wait must not end in the same frame.
class FrameWaiter : public Component {
public:
    std::vector<long> resumedAt;
    void Update() override {
        // Starts the routine once; otherwise each further Update would add another and resumedAt
        // would fill with extra entries.
        if (!_started) {
            _started = true;
            // The routine runs up to its first wait inside this call, so the wait is registered in
            // the middle of frame 1. It uses members of this component, which is why routines have
            // to stop when their owner is destroyed.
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
    EXPECT_THAT(w.resumedAt, ElementsAre(2));
}

TEST_F(Routines, RealtimeWaitGoesOnWhileGameTimeIsStopped) {
    // A coroutine lambda's captures live in the lambda object, not in the coroutine. The named
    // variable must stay in scope while frames run; the same holds for the other capturing
    // routines in these tests.
    auto routine = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.2f};
        trace.push_back("real");
        co_await WaitForSeconds{0.1f};
        trace.push_back("game");
    };
    engine.Time().SetTimeScale(0);
    NewOwner().StartRoutine(routine());
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("real"));
    // The routine now waits for game time, which stands still at scale 0, so no number of frames
    // ends the wait. One frame at scale 1 then covers the 0.1 s.
    Frames(5);
    EXPECT_THAT(trace, ElementsAre("real"));
    engine.Time().SetTimeScale(1);
    Frame();
    EXPECT_THAT(trace, ElementsAre("real", "game"));
}

TEST_F(Routines, ZeroSecondWaitStillWaitsAFrame) {
    auto routine = [&]() -> Routine {
        // The wait is already due when it begins, but it must still suspend. Otherwise a loop
        // around it would run without end inside one frame.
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
    // The condition of WaitWhile still holds during these frames, so nothing is added until open
    // is cleared.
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
        // The child runs up to its own first wait within the same StartRoutine call. When it ends,
        // the parent goes on in that same frame, so both end entries appear after the second
        // frame.
        co_await Child(trace);
        trace.push_back("parent end");
    };
    RoutineHandle h = NewOwner().StartRoutine(parent());
    EXPECT_THAT(trace, ElementsAre("parent begin", "child begin"));
    Frame();
    EXPECT_EQ(trace.size(), 2u);
    Frame();
    EXPECT_THAT(trace, ElementsAre("parent begin", "child begin", "child end", "parent end"));
    EXPECT_FALSE(engine.Scheduler().IsRunning(h));
}

// Counts once when started and once on every frame after, so n frames give n + 1 ticks. It has no
// end of its own and runs until it is stopped.
Routine Forever(int& ticks) {
    for (;;) {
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
    // a counts its start and two frames, 1 + 2 = 3, before it is stopped. b counts all four
    // frames, 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(engine.Scheduler().IsRunning(ha));
    EXPECT_TRUE(engine.Scheduler().IsRunning(hb));
}

TEST_F(Routines, RoutineStoppingItselfRunsNoFurther) {
    Component& owner = NewOwner();
    RoutineHandle self = 0;
    auto routine = [&]() -> Routine {
        // self is assigned when StartRoutine returns, which is after the routine's first stretch
        // has run. This wait makes sure the handle is set before the routine uses it.
        co_await NextFrame{};
        trace.push_back("before stop");
        // The stop comes while the routine is running, so it cannot be torn down on the spot. Its
        // code continues to the next co_await and ends there.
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
    // Read after the frame in which the owner was destroyed, because the routine may still tick
    // during it.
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
    EXPECT_EQ(ticks, 1);
    // The routine started first counted once before it was stopped. This new one counts 2 at its
    // start, then 3 and 4 over the two frames with the component disabled.
    EXPECT_EQ(owner.StartRoutine(Forever(ticks)) != 0, true);
    owner.SetEnabled(false);  // disabling alone does not stop routines
    Frames(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(Routines, RoutineDeactivatingItsOwnerWhileAwaitingAChildLeaksNothing) {
    Component& owner = NewOwner();
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        // Stops the routine from inside itself, by way of its owner. The child made on the next
        // line must not begin, and both routines have to be released, which the count of 0
        // confirms.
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
    // A handle of 0 means that nothing was started. ticks stays 0 because calling Forever only
    // creates the routine; its body waits for StartRoutine.
    EXPECT_EQ(owner.StartRoutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, WaitForFixedUpdateResumesAfterEachFixedStep) {
    int steps = 0;
    auto routine = [&]() -> Routine {
        for (;;) {
            // The loop waits again right after each resume, in the same frame, and must catch the
            // next fixed step of that frame, not the first one of the next.
            co_await WaitForFixedUpdate{};
            ++steps;
        }
    };
    NewOwner().StartRoutine(routine());
    Frame(0.1f);  // five fixed steps of 0.02 s
    EXPECT_EQ(steps, 5);
}

TEST_F(Routines, ThrowingRoutineIsLoggedAndEnds) {
    auto routine = []() -> Routine {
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
        // The exception comes from the condition, not from the routine's own body, and must still
        // end this routine and no other. The second one counts 1 + 2 = 3.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("Camera did not found"); }};
    };
    Component& owner = NewOwner();
    owner.StartRoutine(routine());
    owner.StartRoutine(Forever(ticks));
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Camera did not found"));
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 1u);
}

class DelayedCalls : public Routines {};

TEST_F(DelayedCalls, RunInTheOrderTheyFallDue) {
    Component& owner = NewOwner();
    owner.Invoke("late", 0.3f, [&] { trace.push_back("late"); });
    owner.Invoke("early", 0.1f, [&] { trace.push_back("early"); });
    // Has the same due time as "late" but was asked for later, so it must run after it.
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
    // A second call under the same name does not replace the first: both are pending, and one
    // CancelInvoke("a") removes both. Names belong to their owner, so the other owner's "a" is
    // untouched.
    owner.Invoke("a", 0.2f, [&] { trace.push_back("a2"); });
    owner.Invoke("b", 0.1f, [&] { trace.push_back("b"); });
    other.Invoke("a", 0.1f, [&] { trace.push_back("other a"); });
    owner.CancelInvoke("a");
    EXPECT_FALSE(owner.IsInvoking("a"));
    EXPECT_TRUE(other.IsInvoking("a"));
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("b", "other a"));

    owner.Invoke("c", 0.1f, [&] { trace.push_back("c"); });
    owner.Invoke("d", 0.1f, [&] { trace.push_back("d"); });
    // Without a name, all pending calls of this owner are dropped.
    owner.CancelInvoke();
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("b", "other a"));
}

TEST_F(DelayedCalls, CallCancellingAnotherDueInTheSameFrameStopsIt) {
    Component& owner = NewOwner();
    owner.Invoke("first", 0.1f, [&] {
        trace.push_back("first");
        // Both calls are due in this frame, so the second may already be lined up to run. It has
        // to be checked again just before it is called.
        owner.CancelInvoke("second");
    });
    owner.Invoke("second", 0.1f, [&] { trace.push_back("second"); });
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("first"));
}

TEST_F(DelayedCalls, CallMayInvokeAgainAndKeepsRunningWhileDisabled) {
    Component& owner = NewOwner();
    // A std::function because the call passes itself to Invoke again, which a plain lambda cannot
    // do by name. Each renewed call falls due one frame later, so three frames give three ticks,
    // with the fourth call pending.
    std::function<void()> tick = [&] {
        trace.push_back("tick");
        owner.Invoke("tick", 0.1f, tick);
    };
    owner.Invoke("tick", 0.1f, tick);
    owner.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_TRUE(owner.IsInvoking("tick"));
}

TEST_F(DelayedCalls, DestroyedOwnerNeitherRunsNorReportsItsCalls) {
    Component& owner = NewOwner();
    owner.Invoke("never", 0.5f, [&] { trace.push_back("never"); });
    Destroy(owner.gameObject());
    Frame();
    // Asks the scheduler directly, since the owner no longer exists and its own IsInvoking must
    // not be called. The address serves as a key here.
    EXPECT_FALSE(engine.Scheduler().IsInvoking(&owner, "never"));
    // Runs past the 0.5 s due time, so a call that was merely hidden would still show up.
    Frames(6);
    EXPECT_TRUE(trace.empty());
}

TEST_F(DelayedCalls, FollowGameTimeScale) {
    Component& owner = NewOwner();
    owner.Invoke("slow", 0.2f, [&] { trace.push_back("slow"); });
    engine.Time().SetTimeScale(0.5f);
    // At half speed each frame adds 0.05 s of game time: three frames reach 0.15 and the fourth
    // reaches 0.2.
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
        owner.StartRoutine(Forever(inner));
        co_await Forever(outer);
    };
    // The inner routine is started while this call is still in progress, so the returned handle
    // must be the outer one's and not the latest one given out.
    RoutineHandle h = owner.StartRoutine(starter());
    owner.StopRoutine(h);
    Frames(2);
    // Stopping the outer routine also stops the child it awaits, so outer keeps its single tick.
    // inner was started on its own and goes on: 1 + 2 = 3.
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 3);
}

TEST_F(DelayedCalls, ThrowingCallIsLoggedAndTheOthersStillRun) {
    Component& owner = NewOwner();
    // Falls due before "good" in the same frame, so its exception must not break off the run
    // through the due calls.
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
    // Sized in full before use: the calls and routines below keep references into these vectors,
    // which growing them would invalidate.
    std::vector<int> calls(40, 0), steps(40, 0);
    for (int i = 0; i < 40; ++i) {
        Component& owner = NewOwner("owner" + std::to_string(i));
        owners.push_back(&owner);
        owner.Invoke("call", 0.25f, [&calls, i] { ++calls[i]; });
        // The count is passed as a parameter because this lambda is a temporary, gone when the
        // statement ends. A captured variable would dangle at the first resume, while the
        // reference parameter is kept in the coroutine itself.
        owner.StartRoutine([](int& count) -> Routine {
            for (;;) {
                ++count;
                co_await NextFrame{};
            }
        }(steps[i]));
    }
    for (int i = 0; i < 40; i += 2) Destroy(owners[i]->gameObject());
    Frame();
    // Taken after the frame of the Destroy calls, in which the routines of destroyed owners may
    // still have counted.
    const std::vector<int> stepsAtDestroy = steps;
    Frames(4);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const bool destroyed = i % 2 == 0;
        // Calls are due at 0.25 s, in the third of the five frames. By then the even-numbered
        // owners are gone, so exactly the odd ones have run theirs once.
        EXPECT_EQ(calls[i], destroyed ? 0 : 1);
        EXPECT_EQ(steps[i] > stepsAtDestroy[i], !destroyed);
        EXPECT_EQ(engine.Scheduler().IsInvoking(owners[i], ""), false);
    }
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 20u);
}

}  // namespace
