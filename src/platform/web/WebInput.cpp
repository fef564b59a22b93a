#include "platform/web/WebInput.h"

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
        if (_used[i] || (i == 0 && _mouseDown)) continue;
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
    _mouseDown = true;
    return {{0, FingerPhase::Began, ToPixels(x, y, viewport)}};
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

std::vector<TouchRecord> WebInput::CancelAll() {
    std::vector<TouchRecord> out;
    if (_mouseDown) out.push_back({0, FingerPhase::Canceled, {0, 0}});
    for (int i = 0; i < engine::Input::kMaxFingers; ++i)
        if (_used[i]) out.push_back({i, FingerPhase::Canceled, {0, 0}});
    _mouseDown = false;
    _used.fill(false);
    return out;
}

}  // namespace platform
