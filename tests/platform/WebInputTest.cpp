#include <gtest/gtest.h>

#include <vector>

#include "platform/web/WebInput.h"

namespace {

using engine::FingerPhase;
using engine::TouchRecord;
using platform::WebInput;

// A phone: 390 x 844 CSS pixels drawn on 780 x 1688 pixels.
const WebInput::Viewport kPhone{1688, 2.0f};

std::vector<int> Slots(const std::vector<TouchRecord>& records) {
    std::vector<int> out;
    for (const TouchRecord& r : records) out.push_back(r.finger);
    return out;
}

TEST(WebInput, TouchesTakeTheLowestFreeSlotInPixelsFromTheBottom) {
    WebInput input;
    const auto first = input.Touch(FingerPhase::Began, 17, 10, 4, kPhone);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].finger, 0);
    EXPECT_EQ(first[0].phase, FingerPhase::Began);
    EXPECT_FLOAT_EQ(first[0].position.x, 20);
    EXPECT_FLOAT_EQ(first[0].position.y, 1688 - 8);

    EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, 3, 50, 50, kPhone)), std::vector<int>{1});
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Ended, 17, 10, 4, kPhone)), std::vector<int>{0});
    // The freed slot is taken again; the second finger keeps its own.
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, 99, 60, 60, kPhone)), std::vector<int>{0});
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Moved, 3, 55, 55, kPhone)), std::vector<int>{1});
    // Moves and ends of a touch that never began are dropped.
    EXPECT_TRUE(input.Touch(FingerPhase::Moved, 12345, 1, 1, kPhone).empty());
    EXPECT_TRUE(input.Touch(FingerPhase::Ended, 12345, 1, 1, kPhone).empty());
}

TEST(WebInput, FingersBeyondTheEnginesSlotsAreIgnoredUntilOneLifts) {
    WebInput input;
    for (long id = 0; id < engine::Input::kMaxFingers; ++id)
        EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, id, 5, 5, kPhone)), std::vector<int>{static_cast<int>(id)});
    EXPECT_TRUE(input.Touch(FingerPhase::Began, 100, 5, 5, kPhone).empty());
    EXPECT_TRUE(input.Touch(FingerPhase::Moved, 100, 6, 6, kPhone).empty());
    input.Touch(FingerPhase::Canceled, 4, 5, 5, kPhone);
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, 101, 5, 5, kPhone)), std::vector<int>{4});
}

TEST(WebInput, ARepeatedBeginCancelsTheLostTouchFirst) {
    WebInput input;
    input.Touch(FingerPhase::Began, 7, 5, 5, kPhone);
    const auto again = input.Touch(FingerPhase::Began, 7, 8, 8, kPhone);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].phase, FingerPhase::Canceled);
    EXPECT_EQ(again[1].phase, FingerPhase::Began);
    EXPECT_EQ(again[0].finger, again[1].finger);
}

TEST(WebInput, TheMouseIsFingerZeroOnlyWhileNoTouchHoldsIt) {
    WebInput input;
    ASSERT_EQ(Slots(input.MouseDown(1, 1, kPhone)), std::vector<int>{0});
    EXPECT_EQ(Slots(input.MouseMove(2, 2, kPhone)), std::vector<int>{0});
    // A touch while the mouse is down goes next to it.
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, 1, 5, 5, kPhone)), std::vector<int>{1});
    EXPECT_EQ(input.MouseUp(2, 2, kPhone)[0].phase, FingerPhase::Ended);
    EXPECT_TRUE(input.MouseMove(3, 3, kPhone).empty());  // hovering is no finger

    WebInput touched;
    touched.Touch(FingerPhase::Began, 1, 5, 5, kPhone);
    EXPECT_TRUE(touched.MouseDown(1, 1, kPhone).empty());
}

TEST(WebInput, TheWheelPinchesAboutTheCentreWithTheFingersKeptFree) {
    const WebInput::Viewport phone{1688, 2.0f, 780};
    WebInput input;
    const auto first = input.Wheel(WebInput::WheelNotches(-100, 0), 1.0, phone);  // one notch up: zoom in
    ASSERT_EQ(Slots(first), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(first[0].phase, FingerPhase::Began);
    EXPECT_FLOAT_EQ(first[0].position.y, 844);
    EXPECT_FLOAT_EQ(first[0].position.x + first[1].position.x, 780);  // about the centre
    EXPECT_GT(first[3].position.x - first[2].position.x, first[1].position.x - first[0].position.x);  // spread
    // A touch meanwhile goes beside the pinch's two fingers.
    EXPECT_EQ(Slots(input.Touch(FingerPhase::Began, 9, 5, 5, phone)), std::vector<int>{2});
    EXPECT_TRUE(input.Update(1.1).empty());
    const auto quiet = input.Update(1.01 + platform::WheelPinch::kEndSeconds);
    ASSERT_EQ(Slots(quiet), (std::vector<int>{1, 0}));
    EXPECT_EQ(quiet[1].phase, FingerPhase::Ended);

    // A press ends a pinch at once; while the button is down the wheel does nothing.
    input.Wheel(1, 2.0, phone);
    const auto press = input.MouseDown(10, 10, phone);
    ASSERT_EQ(Slots(press), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(press[2].phase, FingerPhase::Began);
    EXPECT_TRUE(input.Wheel(1, 2.1, phone).empty());
    input.MouseUp(10, 10, phone);
    // Hiding the tab mid-pinch cancels both fingers.
    input.Wheel(-1, 3.0, phone);
    EXPECT_EQ(Slots(input.CancelAll()), (std::vector<int>{0, 1, 2}));

    // Browsers give pixels, lines or pages; a fast flick is held to a few notches.
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(100, 0), -1);
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(-3, 1), 1);
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(-1, 2), 1);
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(-5000, 0), 3);
}

TEST(WebInput, HidingTheTabCancelsEveryFingerDown) {
    WebInput input;
    input.MouseDown(1, 1, kPhone);
    input.Touch(FingerPhase::Began, 5, 5, 5, kPhone);
    input.Touch(FingerPhase::Began, 6, 5, 5, kPhone);
    const auto cancelled = input.CancelAll();
    EXPECT_EQ(Slots(cancelled), (std::vector<int>{0, 1, 2}));
    for (const TouchRecord& r : cancelled) EXPECT_EQ(r.phase, FingerPhase::Canceled);
    EXPECT_TRUE(input.CancelAll().empty());
    EXPECT_TRUE(input.Touch(FingerPhase::Ended, 5, 5, 5, kPhone).empty());
}

}  // namespace
