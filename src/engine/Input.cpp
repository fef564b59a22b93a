/*
 * Turns queued touch records into finger state, finger events and button clicks. Submit only
 * notifies and queues; once a frame Update handles the queue in order, then sends a stationary
 * move for each finger that had no event. Begin adds a finger, Move updates it and Lift removes
 * it, so the list holds just the fingers that are down. A button clicks only if the finger was
 * pressed on it, lifts over it and was not cancelled.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UiButton.h"

namespace engine {
namespace {

bool IsFinite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool OnScreen(const Vec2& p, const Screen& screen) {
    return p.x >= 0 && p.y >= 0 && p.x <= screen.width && p.y <= screen.height;
}

Vec2 HeldOnScreen(const Vec2& p, const Screen& screen) {
    return Vec2(std::clamp(p.x, 0.0f, static_cast<float>(screen.width)),
                std::clamp(p.y, 0.0f, static_cast<float>(screen.height)));
}

UiButton* ButtonUnder(const Vec2& position) {
    UiElement* hit = Canvas::RaycastAll(position);
    return hit ? UiButton::Receiving(hit->gameObject()) : nullptr;
}

// A handler that throws is logged like any component moment; the touch goes
// on, so the finger list never keeps a finger that has lifted.
template <typename F> void Guarded(const char* what, F call) {
    // Only exceptions derived from std::exception stop here; others go through to the caller.
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    }
}

}  // namespace

void Input::Submit(const TouchRecord& record) {
    if (onSubmit) onSubmit(record);
    _pending.push_back(record);
}

const Finger* Input::FindFinger(int index) const {
    for (const Finger& f : _fingers)
        if (f.index == index) return &f;
    return nullptr;
}

Finger* Input::Find(int index) { return const_cast<Finger*>(std::as_const(*this).FindFinger(index)); }

bool Input::IsPressing(const UiButton& button) const {
    for (const Finger& f : _fingers)
        if (f.overPressedButton && f.pressedButton == &button) return true;
    return false;
}

void Input::Update(double unscaledTime, const Screen& screen) {
    // Records submitted by the callbacks wait for the next frame.
    std::vector<TouchRecord> records;
    records.swap(_pending);
    for (const TouchRecord& r : records) Handle(r, unscaledTime, screen);

    for (Finger& f : _fingers) {
        if (!f.sentThisFrame) Move(f, FingerPhase::Stationary, f.position);
        // Move has just set the flag again, so it is cleared after the call, ready for the next
        // frame.
        f.sentThisFrame = false;
    }
}

void Input::Handle(const TouchRecord& record, double now, const Screen& screen) {
    // A record with an index out of range or a position that is not finite is dropped whole,
    // before it can reach the clamping and distance sums.
    if (record.finger < 0 || record.finger >= kMaxFingers || !IsFinite(record.position)) return;
    const float tapTravel = TapTravelPixels(screen);
    const Vec2 position = HeldOnScreen(record.position, screen);
    Finger* finger = Find(record.finger);

    switch (record.phase) {
        case FingerPhase::Began:
            // Only a touch's start must lie on the screen; later positions outside it are held at
            // the edge, so a finger dragged off still gets its lift.
            if (!OnScreen(record.position, screen)) return;
            if (finger) {
                // The platform lost this finger's lift: end that touch first.
                Lift(static_cast<size_t>(finger - _fingers.data()), FingerPhase::Canceled, finger->position, now,
                     tapTravel);
            }
            // After a Lift above, the old entry is erased and the finger pointer must not be used
            // any more.
            Begin(record.finger, position, now);
            return;
        case FingerPhase::Moved:
        case FingerPhase::Stationary:
            if (finger) Move(*finger, record.phase, position);
            return;
        case FingerPhase::Ended:
        case FingerPhase::Canceled:
            if (finger) Lift(static_cast<size_t>(finger - _fingers.data()), record.phase, position, now, tapTravel);
            return;
    }
}

float Input::TapTravelPixels(const Screen& screen) {
    // At twice the baseline density the limit in pixels doubles; a dpi of zero or less counts as
    // the baseline.
    return kTapMaxTravelDp * (screen.dpi > 0 ? screen.dpi : kBaselineDpi) / kBaselineDpi;
}

void Input::Begin(int index, const Vec2& position, double now) {
    Finger f;
    // Marks both sides: once two fingers were down together, neither can be a tap, even after the
    // other lifts.
    f.hadCompany = !_fingers.empty();
    for (Finger& other : _fingers) other.hadCompany = true;
    f.index = index;
    f.phase = FingerPhase::Began;
    f.position = position;
    f.startPosition = position;
    f.startTime = now;
    f.sentThisFrame = true;
    UiElement* hit = Canvas::RaycastAll(position);
    f.startedOverUI = hit != nullptr;
    if (hit) {
        UiButton* button = UiButton::Receiving(hit->gameObject());
        if (button && button->IsInteractable()) {
            f.pressedButton = button;
            f.overPressedButton = true;
        }
    }
    // Keeps the list sorted by index: with 0 and 2 down, finger 1 goes between them.
    auto at = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& other) { return other.index > index; });
    const Finger& added = *_fingers.insert(at, f);
    Guarded("finger down", [&] { onFingerDown.Raise(this, added); });
}

void Input::Move(Finger& finger, FingerPhase phase, const Vec2& position) {
    finger.phase = phase;
    finger.position = position;
    // The farthest distance from the start, not the length of the path: 50 pixels out and back
    // leaves 50, so returning does not lower it.
    finger.travel = std::max(finger.travel, glm::distance(position, finger.startPosition));
    finger.sentThisFrame = true;
    // A stationary finger keeps the last answer, even if the UI moves beneath it; Lift asks again.
    if (finger.pressedButton && phase == FingerPhase::Moved)
        finger.overPressedButton = ButtonUnder(position) == finger.pressedButton.Get();
    Guarded("finger update", [&] { onFingerUpdate.Raise(this, finger); });
}

void Input::Lift(size_t slot, FingerPhase phase, const Vec2& position, double now, float tapTravel) {
    Finger& finger = _fingers[slot];
    finger.phase = phase;
    finger.position = position;
    finger.travel = std::max(finger.travel, glm::distance(position, finger.startPosition));
    finger.isTap = phase == FingerPhase::Ended && !finger.hadCompany && now - finger.startTime <= kTapMaxDuration &&
                   finger.travel <= tapTravel;
    if (finger.pressedButton) finger.overPressedButton = ButtonUnder(position) == finger.pressedButton.Get();

    if (finger.isTap) Guarded("finger tap", [&] { onFingerTap.Raise(this, finger); });
    Guarded("finger up", [&] { onFingerUp.Raise(this, finger); });

    // Handlers ran first, as they see the UI the press was made on.
    UiButton* button = _fingers[slot].pressedButton.Get();
    const bool click = phase == FingerPhase::Ended && button && _fingers[slot].overPressedButton;
    // Erased before the click, so the button's handler already finds the finger gone; the button
    // and the decision were copied out above because the entry no longer exists.
    _fingers.erase(_fingers.begin() + static_cast<std::ptrdiff_t>(slot));
    if (click) Guarded("button click", [&] { button->Click(); });
}

}  // namespace engine
