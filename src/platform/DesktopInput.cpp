/*
 * Keeps track of which engine fingers are down and turns each SDL event into zero or more touch
 * records for them. Handle takes the events, Update lets the wheel pinch end with time, and
 * CancelAll drops everything at once. Mouse and wheel work with the fixed fingers 0 and 1, while
 * real touches get a slot from TouchSlot that they keep until they lift. The flags for mouse,
 * pinch and touch slots carry a gesture from one event to the next, so moves and releases without
 * a recorded press are ignored.
 */
#include "platform/DesktopInput.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

using engine::FingerPhase;
using engine::TouchRecord;
using engine::Vec2;

}  // namespace

// With a pixelScale of 2 and a pixelHeight of 1920, window point (50, 100) becomes pixel (100,
// 1720).
Vec2 DesktopInput::MousePixels(int x, int y, const Viewport& viewport) const {
    // Window coordinates grow downwards; screen pixels grow up from the bottom.
    return {static_cast<float>(x) * viewport.pixelScale,
            static_cast<float>(viewport.pixelHeight) - static_cast<float>(y) * viewport.pixelScale};
}

// Returns the slot a finger already holds. Otherwise it takes the lowest slot free of touches,
// mouse and wheel, but only when allocate is set. A move or lift of an untracked finger therefore
// gets -1 and is dropped by Handle.
int DesktopInput::TouchSlot(std::int64_t fingerId, bool allocate) {
    for (int i = 0; i < engine::Input::kMaxFingers; ++i)
        if (_touchUsed[i] && _touchIds[i] == fingerId) return i;
    if (!allocate) return -1;
    for (int i = 0; i < engine::Input::kMaxFingers; ++i) {
        const bool heldByMouse = (i == 0 && (_mouseDown || _wheel.Active())) || (i == 1 && (_pinching || _wheel.Active()));
        if (!_touchUsed[i] && !heldByMouse) {
            _touchUsed[i] = true;
            _touchIds[i] = fingerId;
            return i;
        }
    }
    return -1;  // more fingers than the engine tracks
}

std::vector<TouchRecord> DesktopInput::Update(double now) {
    std::vector<TouchRecord> out;
    _wheel.Update(now, out);
    return out;
}

std::vector<TouchRecord> DesktopInput::CancelAll() {
    std::vector<TouchRecord> out;
    if (_mouseDown) out.push_back({0, FingerPhase::Canceled, {0, 0}});
    if (_pinching) out.push_back({1, FingerPhase::Canceled, {0, 0}});
    _wheel.Cancel(out);  // never down with the mouse: a press ends it first
    for (int i = 0; i < engine::Input::kMaxFingers; ++i)
        if (_touchUsed[i]) out.push_back({i, FingerPhase::Canceled, {0, 0}});
    _mouseDown = _pinching = false;
    _touchUsed.fill(false);
    // The key release may go to another window while this one lacks focus, so a Ctrl left set
    // could turn the next plain drag into a pinch.
    _ctrl = false;
    return out;
}

std::vector<TouchRecord> DesktopInput::Handle(const SDL_Event& event, const Viewport& viewport, double now) {
    std::vector<TouchRecord> out;
    const Vec2 centre(viewport.pixelWidth * 0.5f, viewport.pixelHeight * 0.5f);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL)
                _ctrl = event.type == SDL_KEYDOWN;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // Touch screens also send mouse copies of their first finger: those come as touches.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _mouseDown)
                break;
            // The wheel pinch uses fingers 0 and 1 too, so it has to end before finger 0 begins
            // again.
            _wheel.End(out);
            const Vec2 p = MousePixels(event.button.x, event.button.y, viewport);
            _mouseDown = true;
            out.push_back({0, FingerPhase::Began, p});
            if (_ctrl) {
                _pinching = true;
                // Two fingers never start on one spot: a press at the centre mirrors about a point beside it.
                _centre = glm::length(p - centre) < kMinimumPinchSpan * 0.5f ? p + Vec2(kMinimumPinchSpan * 0.5f, 0)
                                                                            : centre;
                // Mirroring is twice the centre minus the press. With the centre at (270, 480), a
                // press at (370, 480) puts finger 1 at (170, 480). A press at (275, 480) is only 5
                // pixels off, so _centre moves to (295, 480) and finger 1 starts at (315, 480), 40
                // pixels away.
                out.push_back({1, FingerPhase::Began, _centre * 2.0f - p});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            const Vec2 p = MousePixels(event.motion.x, event.motion.y, viewport);
            out.push_back({0, FingerPhase::Moved, p});
            // The pinch follows _pinching, not _ctrl, so letting go of Ctrl during the drag does
            // not lift finger 1.
            if (_pinching) out.push_back({1, FingerPhase::Moved, _centre * 2.0f - p});
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown)
                break;
            const Vec2 p = MousePixels(event.button.x, event.button.y, viewport);
            if (_pinching) out.push_back({1, FingerPhase::Ended, _centre * 2.0f - p});  // first, as the wheel's
            out.push_back({0, FingerPhase::Ended, p});
            _mouseDown = _pinching = false;
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || _mouseDown || event.wheel.y == 0) break;
            // A flipped direction means the system has reversed the sign, so it is turned back
            // here.
            const float notches = static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                                                     : event.wheel.y);
            _wheel.Turn(notches, centre, static_cast<float>(viewport.pixelWidth), now, out);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already handled
            const bool down = event.type == SDL_FINGERDOWN;
            const int slot = TouchSlot(event.tfinger.fingerId, down);
            if (slot < 0) break;
            // Touch positions are fractions of the window, y downwards.
            const Vec2 p(event.tfinger.x * static_cast<float>(viewport.pixelWidth),
                         (1.0f - event.tfinger.y) * static_cast<float>(viewport.pixelHeight));
            const FingerPhase phase = down                                ? FingerPhase::Began
                                      : event.type == SDL_FINGERMOTION ? FingerPhase::Moved
                                                                        : FingerPhase::Ended;
            out.push_back({slot, phase, p});
            // The slot is freed only after its Ended record is made, ready for the next finger
            // that goes down.
            if (event.type == SDL_FINGERUP) _touchUsed[slot] = false;
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace platform
