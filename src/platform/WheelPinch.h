#pragma once
// A mouse wheel as a short two-finger pinch (fingers 0 and 1) about a point,
// so a wheel zooms through the same path as two fingers on a touch screen.
// The desktop window and the browser page both use it.
#include <vector>

#include "engine/Input.h"

namespace platform {

class WheelPinch {
public:
    // How far apart the fingers start, and how much one notch spreads them.
    static constexpr float kSpan = 200.0f;
    static constexpr float kNotchSpread = 0.1f;
    // The pinch ends after this long without another notch.
    static constexpr double kEndSeconds = 0.15;

    bool Active() const { return _active; }
    // Wheel up (notches > 0) spreads the fingers: zoom in; down pinches them
    // together. The first notch puts both fingers down about `centre`, inside
    // a screen `screenWidth` pixels wide.
    void Turn(float notches, const engine::Vec2& centre, float screenWidth, double now,
              std::vector<engine::TouchRecord>& out);
    // Lifts the fingers once the wheel has been quiet for kEndSeconds.
    void Update(double now, std::vector<engine::TouchRecord>& out);
    // Lifts them now (a press or a touch takes over).
    void End(std::vector<engine::TouchRecord>& out);
    // Lifts them as cancelled (focus lost); nothing when no pinch is on.
    void Cancel(std::vector<engine::TouchRecord>& out);

private:
    bool _active = false;
    float _spread = 1;
    float _halfSpan = kSpan * 0.5f;
    double _last = 0;
    engine::Vec2 _centre{0, 0};
};

}  // namespace platform
