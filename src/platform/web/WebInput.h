#pragma once
// The page's touches and mouse as the engine's finger records. Every touch
// point is a finger in the lowest free slot; the mouse is finger 0 while no
// touch is down, and its wheel a short two-finger pinch (fingers 0 and 1) about
// the canvas's centre, as in the desktop window. Positions are drawing-buffer
// pixels from the bottom-left.
#include <array>
#include <vector>

#include "engine/Input.h"
#include "platform/WheelPinch.h"

namespace platform {

class WebInput {
public:
    // What the input needs to know of the canvas, kept current by the page.
    struct Viewport {
        int pixelHeight = 0;
        float pixelScale = 1;  // drawing-buffer pixels per CSS pixel
        int pixelWidth = 0;
    };

    // Touch point identifiers from the browser, in CSS pixels from the
    // canvas's top-left. Returns the records to submit.
    std::vector<engine::TouchRecord> Touch(engine::FingerPhase phase, long identifier, double x, double y,
                                           const Viewport& viewport);
    std::vector<engine::TouchRecord> MouseDown(double x, double y, const Viewport& viewport);
    std::vector<engine::TouchRecord> MouseMove(double x, double y, const Viewport& viewport);
    std::vector<engine::TouchRecord> MouseUp(double x, double y, const Viewport& viewport);
    // A wheel event's turn in notches, up (away from the user) positive, from
    // the browser's delta and its unit (0 pixels, 1 lines, 2 pages).
    static float WheelNotches(double deltaY, int deltaMode);
    // Turns the wheel pinch; nothing while a button or a touch is down.
    std::vector<engine::TouchRecord> Wheel(float notches, double now, const Viewport& viewport);
    // Every frame: ends a wheel pinch that has gone quiet.
    std::vector<engine::TouchRecord> Update(double now);
    // Lifts every finger as cancelled (the tab was hidden).
    std::vector<engine::TouchRecord> CancelAll();

    bool MouseDown() const { return _mouseDown; }

private:
    static engine::Vec2 ToPixels(double x, double y, const Viewport& viewport);
    int Slot(long identifier, bool allocate);

    bool _mouseDown = false;
    WheelPinch _wheel;
    std::array<long, engine::Input::kMaxFingers> _ids{};
    std::array<bool, engine::Input::kMaxFingers> _used{};
};

}  // namespace platform
