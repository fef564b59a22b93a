/*
 * Feeds hand-made SDL events to a DesktopInput and compares the touch records it returns with the
 * expected ones, without a window or an engine. The input remembers between calls which fingers
 * and keys are down, so the order of events within a test matters, and each test starts with an
 * input of its own. Positions go in measured from the top left, in window units for the mouse and
 * as fractions for touches, and come out in pixels from the bottom left. Times are passed in as
 * plain numbers, so no test has to wait.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/DesktopInput.h"

namespace {

using engine::FingerPhase;
using engine::TouchRecord;
using platform::DesktopInput;
using platform::Viewport;

// A high-DPI window: 270 x 480 window units drawn on 540 x 960 pixels.
const Viewport kViewport{540, 960, 2.0f};

// SDL_Event is a union: the position goes into the member that the type selects, motion for a
// movement and button for a press or release.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

// x and y are fractions of the window, 0 to 1 from the top left. The touch device is the same for
// all, so the finger id alone tells touches apart.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The order of the records counts too. A size mismatch returns before the loop can index past the
// shorter list, but it leaves this helper alone: the calling test goes on.
void ExpectRecords(const std::vector<TouchRecord>& actual, const std::vector<TouchRecord>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].finger, expected[i].finger) << "record " << i;
        EXPECT_EQ(actual[i].phase, expected[i].phase) << "record " << i;
        EXPECT_FLOAT_EQ(actual[i].position.x, expected[i].position.x) << "record " << i;
        EXPECT_FLOAT_EQ(actual[i].position.y, expected[i].position.y) << "record " << i;
    }
}

TEST(DesktopInput, MouseIsFingerZeroInPixelsFromTheBottomLeft) {
    DesktopInput input;
    struct Step {
        SDL_Event event;
        std::vector<TouchRecord> expected;
    };
    // The rows run against one input, each building on those before it. At scale 2 and height 960
    // the press at (100, 400) gives x = 100 * 2 = 200 and y = 960 - 400 * 2 = 160.
    const Step steps[] = {
        {Mouse(SDL_MOUSEMOTION, 10, 10), {}},  // hovering is no finger
        {Mouse(SDL_MOUSEBUTTONDOWN, 100, 400), {{0, FingerPhase::Began, {200, 160}}}},
        {Mouse(SDL_MOUSEMOTION, 110, 380), {{0, FingerPhase::Moved, {220, 200}}}},
        {Mouse(SDL_MOUSEBUTTONUP, 110, 380), {{0, FingerPhase::Ended, {220, 200}}}},
        {Mouse(SDL_MOUSEMOTION, 120, 380), {}},
        {Mouse(SDL_MOUSEBUTTONUP, 120, 380), {}},  // a release without a press
    };
    for (const Step& step : steps) ExpectRecords(input.Handle(step.event, kViewport, 0), step.expected);
}

TEST(DesktopInput, CtrlDragMirrorsASecondFingerAboutTheCentre) {
    DesktopInput input;
    input.Handle(Key(SDL_KEYDOWN, SDLK_LCTRL), kViewport, 0);
    // The mirror image of (x, y) is (540 - x, 960 - y) in pixels: (200, 560) gives (340, 400).
    ExpectRecords(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), kViewport, 0),
                  {{0, FingerPhase::Began, {200, 560}}, {1, FingerPhase::Began, {340, 400}}});
    ExpectRecords(input.Handle(Mouse(SDL_MOUSEMOTION, 50, 200), kViewport, 0),
                  {{0, FingerPhase::Moved, {100, 560}}, {1, FingerPhase::Moved, {440, 400}}});
    // Letting go of Ctrl mid-drag keeps the pinch until the button is released.
    input.Handle(Key(SDL_KEYUP, SDLK_LCTRL), kViewport, 0);
    // The second finger lifts first: the first one's lift is then a lone finger's, which ends the touch.
    ExpectRecords(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 200), kViewport, 0),
                  {{1, FingerPhase::Ended, {440, 400}}, {0, FingerPhase::Ended, {100, 560}}});
    // Ctrl came up during the last drag, so this press makes one finger.
    ExpectRecords(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), kViewport, 0),
                  {{0, FingerPhase::Began, {200, 560}}});
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 200), kViewport, 0);

    // Pressed on the centre itself, the second finger starts beside it, not on it.
    input.Handle(Key(SDL_KEYDOWN, SDLK_LCTRL), kViewport, 0);
    // (135, 240) is (270, 480) in pixels, its own mirror image. The second finger is put 40 pixels
    // to the right, since two fingers on one point have no distance to pinch from.
    ExpectRecords(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 240), kViewport, 0),
                  {{0, FingerPhase::Began, {270, 480}}, {1, FingerPhase::Began, {310, 480}}});
}

TEST(DesktopInput, WheelPinchesUntilItGoesQuiet) {
    DesktopInput input;
    // The fingers begin 100 pixels either side of the centre at x = 270, and one notch moves each
    // 10 outward, so a single event yields both Began and Moved.
    ExpectRecords(input.Handle(Wheel(1), kViewport, 1.0),
                  {{0, FingerPhase::Began, {170, 480}},
                   {1, FingerPhase::Began, {370, 480}},
                   {0, FingerPhase::Moved, {160, 480}},
                   {1, FingerPhase::Moved, {380, 480}}});
    EXPECT_TRUE(input.Update(1.1).empty());
    // Only 0.1 s after the first turn the pinch is still held, so there is no new Began; two
    // notches back bring each finger 20 pixels inward.
    ExpectRecords(input.Handle(Wheel(-2), kViewport, 1.1),
                  {{0, FingerPhase::Moved, {180, 480}}, {1, FingerPhase::Moved, {360, 480}}});
    // The quiet time counts from the last turn, at 1.1, not from the start of the pinch.
    ExpectRecords(input.Update(1.3), {{1, FingerPhase::Ended, {360, 480}}, {0, FingerPhase::Ended, {180, 480}}});
    EXPECT_TRUE(input.Update(2.0).empty());

    // In the smallest window the fingers still begin on the screen.
    const std::vector<TouchRecord> tiny = input.Handle(Wheel(1), Viewport{120, 120, 1.0f}, 3.0);
    // The usual 100 pixels from the centre would put finger 0 at 60 - 100 = -40 here. The size is
    // asserted first because the next lines index the list.
    ASSERT_EQ(tiny.size(), 4u);
    EXPECT_GE(tiny[0].position.x, 0.0f);
    EXPECT_LE(tiny[1].position.x, 120.0f);
}

TEST(DesktopInput, TouchFingersTakeTheLowestFreeSlots) {
    DesktopInput input;
    ExpectRecords(input.Handle(Touch(SDL_FINGERDOWN, 501, 0.5f, 0.25f), kViewport, 0),
                  {{0, FingerPhase::Began, {270, 720}}});
    ExpectRecords(input.Handle(Touch(SDL_FINGERDOWN, 502, 0.0f, 1.0f), kViewport, 0), {{1, FingerPhase::Began, {0, 0}}});
    ExpectRecords(input.Handle(Touch(SDL_FINGERUP, 501, 0.5f, 0.5f), kViewport, 0),
                  {{0, FingerPhase::Ended, {270, 480}}});
    // Finger 502 keeps slot 1 although slot 0 is free now; the next finger down, 503, takes slot
    // 0.
    ExpectRecords(input.Handle(Touch(SDL_FINGERMOTION, 502, 1.0f, 0.0f), kViewport, 0),
                  {{1, FingerPhase::Moved, {540, 960}}});
    ExpectRecords(input.Handle(Touch(SDL_FINGERDOWN, 503, 0.5f, 0.5f), kViewport, 0),
                  {{0, FingerPhase::Began, {270, 480}}});
    EXPECT_TRUE(input.Handle(Touch(SDL_FINGERMOTION, 999, 0.5f, 0.5f), kViewport, 0).empty());

    // The mouse copies SDL makes of touches are not a second finger 0.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    copy.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(input.Handle(copy, kViewport, 0).empty());
}

TEST(DesktopInput, LosingFocusCancelsEveryFingerDown) {
    DesktopInput input;
    input.Handle(Key(SDL_KEYDOWN, SDLK_RCTRL), kViewport, 0);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), kViewport, 0);
    input.Handle(Touch(SDL_FINGERDOWN, 42, 0.5f, 0.5f), kViewport, 0);
    // Ctrl and the mouse hold fingers 0 and 1, the touch holds 2, and they are cancelled in that
    // order.
    const std::vector<TouchRecord> cancelled = input.CancelAll();
    ASSERT_EQ(cancelled.size(), 3u);
    for (size_t i = 0; i < cancelled.size(); ++i) {
        EXPECT_EQ(cancelled[i].finger, static_cast<int>(i));  // the touch kept clear of the mouse's two
        EXPECT_EQ(cancelled[i].phase, FingerPhase::Canceled);
    }
    EXPECT_TRUE(input.CancelAll().empty());
    EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), kViewport, 0).empty());
    // Ctrl was forgotten with the focus: a new press is a plain finger.
    EXPECT_EQ(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), kViewport, 0).size(), 1u);
}

}  // namespace
