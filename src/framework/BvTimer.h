#pragma once
// A stopwatch value over game time. While running, GetTime reads the time
// since StartTime plus a default allowance; StopTime ends it and returns the
// last reading.
namespace brenvo_core {

class BvTimer {
public:
    BvTimer(bool timeStatus, float defaultStartTime) : _defaultTime(defaultStartTime), _timeStatus(timeStatus) {}

    float DefaultTime() const { return _defaultTime; }
    bool TimeStatus() const { return _timeStatus; }  // true while running

    // Starts from now when not running.
    void StartTime();
    // When running: the stop mark becomes now plus the default time.
    void SetStopTime();
    // When running, moves the stop mark to now plus the default time first.
    float GetTime();
    // 0 when not running; otherwise stops and returns the last reading.
    float StopTime();

private:
    float _startTime = 0;
    float _stopTime = 0;
    float _defaultTime = 0;
    bool _timeStatus = false;
};

}  // namespace brenvo_core
