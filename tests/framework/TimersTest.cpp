// The ticking chronometer and the stopwatch value, stepped by game time.
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "framework/BvTimer.h"
#include "framework/Chronometer.h"

namespace frameworktest {
namespace {

// Has no behaviour of its own: a chronometer only needs a component to run on.
struct HostComponent : engine::Component {};

class Timers : public FrameworkFixture {
protected:
    engine::Component& Host() {
        // Created on first use and then reused, so chronometers started on Host() in one test
        // share a component.
        if (!_host) _host = &scene().CreateObject("Host").AddComponent<HostComponent>();
        return *_host;
    }
    double Now() { return engine.Time().GameTime(); }
    void Seconds(float s) { engine.RunFor(s); }  // 1/60 s frames

private:
    engine::Component* _host = nullptr;
};

struct Recorded {
    std::vector<float> updates;
    int starts = 0;
    int ends = 0;
    double endedAt = -1;
};

// The handlers keep references to `r` and the engine, so both must outlive the chronometer's run.
// Attach them right after Start, before a frame is run, or early ticks are missed.
void Record(game::Chronometer& c, Recorded& r, engine::Engine& engine) {
    c.OnChangeTime.Add([&r](const void*, const float& t) { r.updates.push_back(t); });
    c.OnTickingStart.Add([&r](const void*, const engine::EventArgs&) { ++r.starts; });
    c.OnTickingEnd.Add([&r, &engine](const void*, const engine::EventArgs&) {
        ++r.ends;
        r.endedAt = engine.Time().GameTime();
    });
}

TEST_F(Timers, ChronometerReportsEveryTickAndEndsExactlyOnItsTarget) {
    const double started = Now();
    auto chronometer = game::Chronometer::Start(Host(), 3.0f);
    Recorded r;
    Record(*chronometer, r, engine);
    EXPECT_TRUE(chronometer->IsRunning());
    // One second longer than the target, to show that it ends once and does not go on counting.
    Seconds(4);
    ASSERT_EQ(r.ends, 1);
    EXPECT_NEAR(r.endedAt - started, 3.0, 0.11);
    // About one update for each 0.1 s: 3.0 s gives 30, with one either way for rounding. The end
    // time above may likewise be off by about one tick.
    EXPECT_GE(r.updates.size(), 29u);
    EXPECT_LE(r.updates.size(), 31u);
    EXPECT_FLOAT_EQ(r.updates.back(), 3.0f);
    for (size_t i = 1; i < r.updates.size(); ++i) EXPECT_GT(r.updates[i], r.updates[i - 1]);
    EXPECT_FALSE(chronometer->IsRunning());
    // The finished count of 3 out of 3 lies at the far end of the range 10 to 20, hence 20.
    EXPECT_DOUBLE_EQ(chronometer->GetMappedTime(10, 20), 20.0);
}

TEST_F(Timers, PausedChronometerEndsAsMuchLaterAsItWasPaused) {
    // Same host and same target, so the steady one serves as the measure, and any difference
    // between their ends comes from the pause.
    auto steady = game::Chronometer::Start(Host(), 3.0f);
    auto paused = game::Chronometer::Start(Host(), 3.0f);
    Recorded a, b;
    Record(*steady, a, engine);
    Record(*paused, b, engine);
    Seconds(1);
    paused->Pause(true);
    const float heldAt = paused->CurrentTime;
    Seconds(2);
    EXPECT_FLOAT_EQ(paused->CurrentTime, heldAt);  // the count did not move
    paused->Pause(false);
    // The steady one reaches 3 s just as the pause is lifted. The other has counted 1 s and needs
    // 2 more, so it ends at about 5 s, within the 6 s run here.
    Seconds(3);
    ASSERT_EQ(a.ends, 1);
    ASSERT_EQ(b.ends, 1);
    EXPECT_NEAR(b.endedAt - a.endedAt, 2.0, 0.12);
}

TEST_F(Timers, ChronometerStopsWithItsHost) {
    // A host of its own, since this test destroys it.
    engine::Component& host = scene().CreateObject("Card").AddComponent<HostComponent>();
    std::weak_ptr<game::Chronometer> watch;
    Recorded r;
    {
        // The inner block drops the test's own pointer, and the weak one does not keep the object
        // alive, so from then on only the running routine holds it.
        auto chronometer = game::Chronometer::Start(host, 3.0f);
        Record(*chronometer, r, engine);
        watch = chronometer;
    }
    Seconds(1);
    engine::Destroy(host.gameObject());
    // Together with the first second this passes the 3 s target, so a chronometer still running
    // would have ended by now.
    Seconds(3);
    EXPECT_EQ(r.ends, 0);
    EXPECT_TRUE(watch.expired());  // its routine held it, and let it go
}

TEST_F(Timers, MapScalesLinearly) {
    struct Case { double x, inMin, inMax, outMin, outMax, expected; };
    // The third row shows that results are not clamped: 15 in a range of 0 to 10 gives 1.5. The
    // last has a falling output range, where the midpoint of 1 to -1 is 0.
    const Case cases[] = {
        {5, 0, 10, 0, 1, 0.5}, {0, 0, 10, 100, 200, 100}, {15, 0, 10, 0, 1, 1.5}, {2, 0, 4, 1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(game::Chronometer::Map(c.x, c.inMin, c.inMax, c.outMin, c.outMax), c.expected) << c.x;
}

TEST_F(Timers, StopwatchReadsFromStartPlusItsAllowance) {
    // Moves game time away from zero, so a timer that read the clock itself and not the time since
    // its start would be caught.
    Seconds(1);
    brenvo_core::BvTimer timer(false, 0.5f);
    EXPECT_EQ(timer.StopTime(), 0.0f);  // not running
    timer.StartTime();
    EXPECT_TRUE(timer.TimeStatus());
    Seconds(2);
    // Had this started the timer again, the next reading would be the bare 0.5 allowance and not 2
    // + 0.5.
    timer.StartTime();  // already running: the start stays
    EXPECT_NEAR(timer.GetTime(), 2.5f, 0.02f);
    // Passes with no reading taken, so the value returned by stopping stays 2.5 where the time now
    // would give 3.5.
    Seconds(1);
    // Stopping returns the last reading, not the time now.
    EXPECT_NEAR(timer.StopTime(), 2.5f, 0.02f);
    EXPECT_FALSE(timer.TimeStatus());
    EXPECT_NEAR(timer.GetTime(), 2.5f, 0.02f);
    // A second stop gives 0, while GetTime on the stopped timer still gave the held 2.5.
    EXPECT_EQ(timer.StopTime(), 0.0f);

    timer.StartTime();  // a new run starts from now
    Seconds(1);
    // Takes the reading without returning it: 1 s plus the 0.5 allowance. The timer has to be
    // still running after this, because stopping an idle one gives 0.
    timer.SetStopTime();
    EXPECT_NEAR(timer.StopTime(), 1.5f, 0.02f);
}

}  // namespace
}  // namespace frameworktest
