#pragma once
// Motion that goes on by itself, with nothing for the player to answer: the
// cars on the roads and the breathing of a glow. While the player is busy it
// steps every frame; a while after the last touch it steps a few times a
// second, and after a quiet spell it stands still until the next touch, which
// brings it back to every frame at once. Nothing saved, sent or replayed
// depends on it: it decides only how often these things move, and so how
// often there is a new picture to draw.
namespace engine {

class Ambient {
public:
    enum class Pace { Full, Reduced, Still };

    static constexpr double kLivelySeconds = 2.0;       // every frame for this long after a touch
    static constexpr double kQuietSpellSeconds = 12.0;  // reduced until this long without a touch, then still
    static constexpr float kReducedInterval = 0.125f;   // seconds between steps at the reduced pace

    // Off (as it starts), it steps every frame whatever the player does: the
    // apps turn it on; tests and runs compared without it leave it off.
    void SetPacing(bool on) { _pacing = on; }

    // The frame loop, before anything moves: the frame's length in game time
    // and in real time, and whether a finger touched the screen in it.
    void BeginFrame(float delta, float unscaledDelta, bool touched);

    Pace CurrentPace() const { return _pace; }
    // Game seconds ambient motion moves by in this frame: the time since its
    // last step, or 0 in a frame where it does not step.
    float Step() const { return _step; }
    // Its own clock in real seconds: advanced by its steps only, so it stands
    // while ambient motion is still.
    double Time() const { return _time; }
    // Real seconds since the last touch.
    double QuietSeconds() const { return _quiet; }

private:
    bool _pacing = false;
    Pace _pace = Pace::Full;
    double _quiet = 0, _time = 0;
    float _owed = 0, _sinceStep = 0, _step = 0;
};

}  // namespace engine
