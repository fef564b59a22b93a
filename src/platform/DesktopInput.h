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
#include "platform/WheelPinch.h"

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
    // The closest a Ctrl drag's two fingers begin.
    static constexpr float kMinimumPinchSpan = 40.0f;

    std::vector<engine::TouchRecord> Handle(const SDL_Event& event, const Viewport& viewport, double now);
    // Ends a wheel pinch that has gone quiet.
    std::vector<engine::TouchRecord> Update(double now);
    // Lifts every finger as cancelled (the window lost focus).
    std::vector<engine::TouchRecord> CancelAll();

private:
    engine::Vec2 MousePixels(int x, int y, const Viewport& viewport) const;
    int TouchSlot(std::int64_t fingerId, bool allocate);

    bool _ctrl = false;
    bool _mouseDown = false;
    bool _pinching = false;  // the Ctrl drag's mirrored finger is down
    engine::Vec2 _centre{0, 0};
    WheelPinch _wheel;
    std::array<std::int64_t, engine::Input::kMaxFingers> _touchIds{};
    std::array<bool, engine::Input::kMaxFingers> _touchUsed{};
};

}  // namespace platform
