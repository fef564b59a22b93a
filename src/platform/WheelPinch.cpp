#include "platform/WheelPinch.h"

#include <algorithm>

namespace platform {

using engine::FingerPhase;
using engine::TouchRecord;
using engine::Vec2;

void WheelPinch::Turn(float notches, const Vec2& centre, float screenWidth, double now, std::vector<TouchRecord>& out) {
    if (!_active) {
        _active = true;
        _spread = 1;
        _centre = centre;
        // Inside even a tiny screen: the engine drops touches that begin off it.
        _halfSpan = std::min(kSpan * 0.5f, screenWidth * 0.4f);
        const Vec2 half(_halfSpan, 0);
        out.push_back({0, FingerPhase::Began, centre - half});
        out.push_back({1, FingerPhase::Began, centre + half});
    }
    _spread = std::max(0.2f, _spread + notches * kNotchSpread);
    const Vec2 half(_halfSpan * _spread, 0);
    out.push_back({0, FingerPhase::Moved, _centre - half});
    out.push_back({1, FingerPhase::Moved, _centre + half});
    _last = now;
}

void WheelPinch::Update(double now, std::vector<TouchRecord>& out) {
    if (_active && now - _last >= kEndSeconds) End(out);
}

void WheelPinch::End(std::vector<TouchRecord>& out) {
    if (!_active) return;
    // The second finger lifts first, so the first one's lift ends the touch
    // for the game (it only hears a lone first finger).
    const Vec2 half(_halfSpan * _spread, 0);
    out.push_back({1, FingerPhase::Ended, _centre + half});
    out.push_back({0, FingerPhase::Ended, _centre - half});
    _active = false;
}

void WheelPinch::Cancel(std::vector<TouchRecord>& out) {
    if (!_active) return;
    out.push_back({0, FingerPhase::Canceled, {0, 0}});
    out.push_back({1, FingerPhase::Canceled, {0, 0}});
    _active = false;
}

}  // namespace platform
