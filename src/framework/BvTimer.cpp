/*
 * Keeps a start mark and a stop mark in game time and returns their difference as the reading.
 */
#include "framework/BvTimer.h"

#include "engine/Engine.h"

namespace brenvo_core {
namespace {

float Now() { return static_cast<float>(engine::Engine::Current().Time().GameTime()); }

}  // namespace

void BvTimer::StartTime() {
    if (_timeStatus) return;
    _timeStatus = true;
    _startTime = Now();
    _stopTime = 0;
}

void BvTimer::SetStopTime() {
    if (_timeStatus) _stopTime = Now() + _defaultTime;
}

float BvTimer::GetTime() {
    // Started at 10 with a default time of 2, a call at 13 gives 13 + 2 - 10 = 5.
    if (_timeStatus) _stopTime = Now() + _defaultTime;
    return _stopTime - _startTime;
}

float BvTimer::StopTime() {
    if (!_timeStatus) return 0;
    _timeStatus = false;
    // The clock is not read here: the result rests on the mark left by the last SetStopTime or
    // GetTime.
    return _stopTime - _startTime;
}

}  // namespace brenvo_core
