#pragma once
// A ticking count of game time towards a target, run by a routine on a host
// component: it reports the elapsed time every TickRate seconds (the last
// report is exactly TargetTime), can be paused, and stops with its host.
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class Chronometer {
public:
    // Counts towards targetTime on `host` from now on. Held by its routine
    // while it runs, so the caller may keep the pointer or drop it.
    static std::shared_ptr<Chronometer> Start(engine::Component& host, float targetTime, float tickRate = 0.1f);

    float CurrentTime = 0;  // seconds counted so far
    float TargetTime = 0;
    float TickRate = 0.1f;  // seconds between reports
    bool IsPaused = false;
    double startTime = 0;   // game time the count is measured from

    engine::Event<float> OnChangeTime;  // the current time
    engine::Event<> OnTickingStart;
    engine::Event<> OnTickingEnd;

    // A paused count does not advance; it goes on from where it stood.
    void Pause(bool status) { IsPaused = status; }
    // The current time mapped from 0..TargetTime onto min..max.
    double GetMappedTime(double min, double max) const;
    static double Map(double x, double inMin, double inMax, double outMin, double outMax);
    // Ticking and not yet at its target (false also once its host is gone).
    bool IsRunning() const { return _running; }

private:
    Chronometer() = default;
    static engine::Routine Ticking(std::shared_ptr<Chronometer> self);
    bool _running = false;
};

}  // namespace game
