#pragma once
// Game time. Frames advance it by the frame's length times the time scale;
// fixed steps of 0.02 s of game time run as often as the frame needs.

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a stalled frame counts as this much at most

    double GameTime() const { return _time; }
    float DeltaTime() const { return _inFixedStep ? kFixedDeltaTime : _deltaTime; }
    double UnscaledTime() const { return _unscaledTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float FixedDeltaTime() const { return kFixedDeltaTime; }
    double FixedTime() const { return _fixedTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    long FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

private:
    friend class Engine;
    double _time = 0;
    float _deltaTime = 0;
    double _unscaledTime = 0;
    float _unscaledDeltaTime = 0;
    double _fixedTime = 0;
    float _timeScale = 1;
    long _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
