/*
 * Counts game time up to a target inside a host's routine and raises events along the way. Start
 * sets the target and rate before launching Ticking, whose loop tests for the end, then for a
 * pause, then measures, reports and waits. Time is measured from startTime rather than summed from
 * waits, so late wake-ups add no drift.
 */
#include "framework/Chronometer.h"

#include <algorithm>

#include "engine/Engine.h"

namespace game {
namespace {

double Now() { return engine::Engine::Current().Time().GameTime(); }

// Clears the running flag however the routine ends, its host's end included.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : running(flag) { running = true; }
    ~RunningFlag() { running = false; }
    bool& running;
};

}  // namespace

std::shared_ptr<Chronometer> Chronometer::Start(engine::Component& host, float targetTime, float tickRate) {
    std::shared_ptr<Chronometer> chronometer(new Chronometer());
    chronometer->TargetTime = targetTime;
    chronometer->TickRate = tickRate;
    host.StartRoutine(Ticking(chronometer));
    return chronometer;
}

engine::Routine Chronometer::Ticking(std::shared_ptr<Chronometer> self) {
    RunningFlag running(self->_running);
    self->startTime = Now();
    self->CurrentTime = 0;
    self->OnTickingStart.Raise(self.get());
    while (true) {
        // Tested before measuring, so the end comes one wait after the final report. A target of
        // 0.25 with rate 0.1 reports about 0, 0.1, 0.2 and 0.25, then ends near 0.4.
        if (self->CurrentTime >= self->TargetTime) {
            self->_running = false;
            self->OnTickingEnd.Raise(self.get());
            co_return;
        }
        if (self->IsPaused) {
            // Moves the origin along with the clock: a count of 3 at time 10 gives 7, at time 11
            // gives 8.
            self->startTime = Now() - self->CurrentTime;
            co_await engine::NextFrame{};
            continue;
        }
        self->CurrentTime = static_cast<float>(std::min(Now() - self->startTime, static_cast<double>(self->TargetTime)));
        self->OnChangeTime.Raise(self.get(), self->CurrentTime);
        // A tick rate of nothing reports once a frame rather than spinning.
        if (self->TickRate > 0)
            co_await engine::WaitForSeconds{self->TickRate};
        else
            co_await engine::NextFrame{};
    }
}

double Chronometer::GetMappedTime(double min, double max) const {
    return (max - min) * static_cast<double>(CurrentTime) / static_cast<double>(TargetTime) + min;
}

double Chronometer::Map(double x, double inMin, double inMax, double outMin, double outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

}  // namespace game
