#pragma once
// Turns SDL's mouse, wheel, keyboard and touch events into the engine's
// finger records. The mouse is finger 0; a Ctrl drag adds finger 1 mirrored
// about the screen centre, and the wheel makes a short two-finger pinch, so
// zooming works without a touch screen. Real touch screens give their own
// fingers, each in the lowest free slot.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Input.h"

union SDL_Event;

namespace platform {

// The drawable in pixels and the pixels per window coordinate (high-DPI).
struct Viewport {
    int pixelWidth = 540;
    int pixelHeight = 960;
    float pixelScale = 1;
};

class DesktopInput {
public:
    // How far apart the wheel's pinch fingers start, and how much one notch spreads them.
    static constexpr float kWheelPinchSpan = 200.0f;
    static constexpr float kWheelNotchSpread = 0.1f;
    // A wheel pinch ends after this long without another notch.
    static constexpr double kWheelPinchEndSeconds = 0.15;
    // The closest a Ctrl drag's two fingers begin.
    static constexpr float kMinimumPinchSpan = 40.0f;

    std::vector<engine::TouchRecord> Handle(const SDL_Event& event, const Viewport& viewport, double now);
    // Ends a wheel pinch that has gone quiet.
    std::vector<engine::TouchRecord> Update(double now);
    // Lifts every finger as cancelled (the window lost focus).
    std::vector<engine::TouchRecord> CancelAll();

private:
    engine::Vec2 MousePixels(int x, int y, const Viewport& viewport) const;
    void Wheel(float notches, const Viewport& viewport, double now, std::vector<engine::TouchRecord>& out);
    int TouchSlot(std::int64_t fingerId, bool allocate);

    bool _ctrl = false;
    bool _mouseDown = false;
    bool _pinching = false;  // the Ctrl drag's mirrored finger is down
    engine::Vec2 _centre{0, 0};
    bool _wheelPinch = false;
    float _wheelSpread = 1;
    float _wheelHalfSpan = kWheelPinchSpan * 0.5f;
    double _lastWheel = 0;
    engine::Vec2 _wheelCentre{0, 0};
    std::array<std::int64_t, engine::Input::kMaxFingers> _touchIds{};
    std::array<bool, engine::Input::kMaxFingers> _touchUsed{};
};

}  // namespace platform
