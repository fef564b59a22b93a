#include "platform/web/WebInput.h"

#include <algorithm>

namespace platform {

using engine::FingerPhase;
using engine::TouchRecord;

engine::Vec2 WebInput::ToPixels(double x, double y, const Viewport& viewport) {
    return {static_cast<float>(x) * viewport.pixelScale,
            static_cast<float>(viewport.pixelHeight) - static_cast<float>(y) * viewport.pixelScale};
}

int WebInput::Slot(long identifier, bool allocate) {
    for (int i = 0; i < engine::Input::kMaxFingers; ++i)
        if (_used[i] && _ids[i] == identifier) return i;
    if (!allocate) return -1;
    for (int i = 0; i < engine::Input::kMaxFingers; ++i) {
        if (_used[i] || (i == 0 && _mouseDown) || (i <= 1 && _wheel.Active())) continue;
        _used[i] = true;
        _ids[i] = identifier;
        return i;
    }
    return -1;  // more fingers than the engine tracks: the extra ones are ignored
}

std::vector<TouchRecord> WebInput::Touch(FingerPhase phase, long identifier, double x, double y,
                                         const Viewport& viewport) {
    std::vector<TouchRecord> out;
    const engine::Vec2 at = ToPixels(x, y, viewport);
    if (phase == FingerPhase::Began) {
        // A browser that lost a touch's end (it happens across alerts and
        // tab switches) reuses its identifier: end the old one first.
        if (const int old = Slot(identifier, false); old >= 0) {
            out.push_back({old, FingerPhase::Canceled, at});
            _used[old] = false;
        }
        const int slot = Slot(identifier, true);
        if (slot >= 0) out.push_back({slot, FingerPhase::Began, at});
        return out;
    }
    const int slot = Slot(identifier, false);
    if (slot < 0) return out;
    out.push_back({slot, phase, at});
    if (phase == FingerPhase::Ended || phase == FingerPhase::Canceled) _used[slot] = false;
    return out;
}

std::vector<TouchRecord> WebInput::MouseDown(double x, double y, const Viewport& viewport) {
    // Finger 0 may be a touch; the mouse waits until the screen is free.
    if (_mouseDown || _used[0]) return {};
    std::vector<TouchRecord> out;
    _wheel.End(out);  // a press takes over from the wheel
    _mouseDown = true;
    out.push_back({0, FingerPhase::Began, ToPixels(x, y, viewport)});
    return out;
}

std::vector<TouchRecord> WebInput::MouseMove(double x, double y, const Viewport& viewport) {
    if (!_mouseDown) return {};
    return {{0, FingerPhase::Moved, ToPixels(x, y, viewport)}};
}

std::vector<TouchRecord> WebInput::MouseUp(double x, double y, const Viewport& viewport) {
    if (!_mouseDown) return {};
    _mouseDown = false;
    return {{0, FingerPhase::Ended, ToPixels(x, y, viewport)}};
}

float WebInput::WheelNotches(double deltaY, int deltaMode) {
    // A mouse's notch is about 100 pixels or 3 lines; a touchpad sends many small deltas.
    const double perNotch = deltaMode == 0 ? 100.0 : deltaMode == 1 ? 3.0 : 1.0;
    return static_cast<float>(std::clamp(-deltaY / perNotch, -3.0, 3.0));
}

std::vector<TouchRecord> WebInput::Wheel(float notches, double now, const Viewport& viewport) {
    std::vector<TouchRecord> out;
    if (notches == 0 || _mouseDown || _used[0] || _used[1]) return out;  // the fingers would collide
    const engine::Vec2 centre(viewport.pixelWidth * 0.5f, viewport.pixelHeight * 0.5f);
    _wheel.Turn(notches, centre, static_cast<float>(viewport.pixelWidth), now, out);
    return out;
}

std::vector<TouchRecord> WebInput::Update(double now) {
    std::vector<TouchRecord> out;
    _wheel.Update(now, out);
    return out;
}

std::vector<TouchRecord> WebInput::CancelAll() {
    std::vector<TouchRecord> out;
    _wheel.Cancel(out);
    if (_mouseDown) out.push_back({0, FingerPhase::Canceled, {0, 0}});
    for (int i = 0; i < engine::Input::kMaxFingers; ++i)
        if (_used[i]) out.push_back({i, FingerPhase::Canceled, {0, 0}});
    _mouseDown = false;
    _used.fill(false);
    return out;
}

}  // namespace platform
