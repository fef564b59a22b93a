#pragma once
// Finger input. The platform submits what it sees of each finger (TouchRecord);
// at the start of the next frame, after the starts and before the fixed steps
// and updates, the engine turns the records into the active-finger list and
// per-finger callbacks, and routes presses to UI buttons.
//
// Per record, in submission order:
//   Began   the finger joins ActiveFingers, then onFingerDown
//   Moved   onFingerUpdate
//   Ended   onFingerTap (when it counts as a tap) and onFingerUp while the
//           finger is still listed; then it leaves ActiveFingers, and a press
//           that began on a button and ends on it clicks the button
//   Canceled  onFingerUp, then it leaves; never a tap or a click
// A finger that sent nothing during a frame gets onFingerUpdate with phase
// Stationary, so holding still is seen every frame.
//
// Bad input is dropped, not trusted: slots outside 0..kMaxFingers-1, positions
// that are not numbers, a Began outside the screen, moves or lifts of a finger
// that is not down. A finger that moves off the screen is held at its edge. A
// second Began for a finger that is down cancels its first touch.
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"

namespace engine {

struct Screen;
class UiButton;

enum class FingerPhase { Began, Moved, Stationary, Ended, Canceled };

// What the platform reports about one finger.
struct TouchRecord {
    int finger = 0;  // slot: 0 for the first finger down, the mouse is 0
    FingerPhase phase = FingerPhase::Began;
    Vec2 position{0, 0};  // screen pixels, origin at the bottom-left
};

// A finger on the screen as the engine tracks it.
struct Finger {
    int index = 0;
    FingerPhase phase = FingerPhase::Began;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
    double startTime = 0;       // unscaled seconds
    float travel = 0;           // farthest distance from the start position, pixels
    bool isTap = false;         // set when it lifts within the tap rule
    bool hadCompany = false;    // another finger was down during this touch: a gesture, never a tap
    bool startedOverUI = false;  // it went down on a UI element: the game leaves it alone
    Ref<UiButton> pressedButton;  // the button it went down on, if any
    bool overPressedButton = false;
    bool sentThisFrame = false;
};

class Input {
public:
    // A tap is a touch lifted within a quarter second that never strayed more
    // than 20 density-independent pixels (1/160 inch each) from where it began,
    // and that no other finger shared (a pinch lifts its fingers one by one).
    // A press and release in the same frame is a tap.
    static constexpr float kTapMaxDuration = 0.25f;
    static constexpr float kTapMaxTravelDp = 20.0f;
    static constexpr float kBaselineDpi = 160.0f;
    static constexpr int kMaxFingers = 10;
    // The tap rule's distance in pixels of the screen.
    static float TapTravelPixels(const Screen& screen);

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Platform side; handled at the start of the next frame.
    void Submit(const TouchRecord& record);
    // Called with every record as it is submitted (a run recorder listens here).
    std::function<void(const TouchRecord&)> onSubmit;

    // Whether records wait for the next frame.
    bool HasPending() const { return !_pending.empty(); }
    // Frame loop: handles the submitted records, then the still fingers.
    void Update(double unscaledTime, const Screen& screen);

    // The fingers down now, by slot.
    const std::vector<Finger>& ActiveFingers() const { return _fingers; }
    const Finger* FindFinger(int index) const;
    // Whether a finger holds the button and is over it now (its pressed look).
    bool IsPressing(const UiButton& button) const;

    // Sender: this Input; argument: the finger.
    Event<Finger> onFingerDown;
    Event<Finger> onFingerUpdate;
    Event<Finger> onFingerUp;
    Event<Finger> onFingerTap;

private:
    void Handle(const TouchRecord& record, double now, const Screen& screen);
    void Begin(int index, const Vec2& position, double now);
    void Move(Finger& finger, FingerPhase phase, const Vec2& position);
    void Lift(size_t slot, FingerPhase phase, const Vec2& position, double now, float tapTravel);
    Finger* Find(int index);

    std::vector<TouchRecord> _pending;
    std::vector<Finger> _fingers;
};

}  // namespace engine
