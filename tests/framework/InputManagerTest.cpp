// The input manager's events from engine finger records: their order for a
// tap, a drag and a pinch, the user-interface filter, the first-finger rule,
// switching input off, and input the platform should not send.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/Log.h"

namespace {

using engine::FingerPhase;
using frameworktest::kOnBoard;
using frameworktest::kOnButton;
using engine::Vec2;
using Lines = std::vector<std::string>;

// The casts cut off fractions; the positions in these cases are whole pixels, so the text is
// exact.
std::string At(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// Every event of the manager journaled as "start 540,400", "double 300".
class InputManagerTest : public frameworktest::InputFixture {
protected:
    // This first lookup also initializes the manager, so it is subscribed to the fingers before a
    // case sends its first record.
    InputManagerTest() { Listen(input()); }

    void Listen(brenvo_core::InputManager& manager) {
        // Builds one handler per event name. The handlers keep a reference to the manager to
        // compare with the sender, and they live in that manager's own events.
        auto note = [this, &manager](const char* what) {
            return [this, what, &manager](const void* sender, const brenvo_core::TouchEventArgs& args) {
                EXPECT_EQ(sender, &manager);
                journal.push_back(std::string(what) + " " + At(args.Position));
                // Only one-finger events store a time. Once double samples are in the journal, the
                // indices of the two lists no longer match.
                times.push_back(args.Time);
            };
        };
        manager.OnStartTouch.Add(note("start"));
        manager.OnPerformingTouch.Add(note("perform"));
        manager.OnTap.Add(note("tap"));
        manager.OnEndTouch.Add(note("end"));
        manager.OnPerformingDoubleTouch.Add([this](const void*, const game::DoubleTouchEventArgs& args) {
            journal.push_back("double " + std::to_string(static_cast<int>(args.Distance)));
        });
    }

    // The journal without the two-finger samples.
    Lines TakeOneFinger() {
        // Goes through Take(), so the two-finger lines are thrown away and the journal is empty
        // afterwards.
        Lines out;
        for (const std::string& line : Take())
            if (line.rfind("double", 0) != 0) out.push_back(line);
        return out;
    }

    Lines Take() {
        Lines out;
        // The swap hands over the lines and leaves the journal empty, so each expectation covers
        // just what happened since the last call.
        out.swap(journal);
        times.clear();
        return out;
    }

    Lines journal;
    std::vector<float> times;
};

TEST_F(InputManagerTest, ShortTouchOnTheBoardStartsTapsThenEnds) {
    Down(0, kOnBoard);
    Frame();  // held still: the start's arguments again
    Up(0, kOnBoard);

    EXPECT_EQ(Take(), (Lines{"start 540,400", "perform 540,400", "tap 540,400", "end 540,400"}));
}

TEST_F(InputManagerTest, StillFingerRepeatsTheStoredArgumentsWithTheirTime) {
    Down(0, kOnBoard);
    // The start is the first event with a time. The two still frames must repeat this value and
    // not the time of their own frame, because the stored arguments are sent again unchanged.
    const float startTime = times.at(0);
    Frame();
    Frame();

    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times[1], startTime);
    EXPECT_EQ(times[2], startTime);
    ASSERT_NE(input().GetTouchEventArgs(), nullptr);
    EXPECT_EQ(input().GetTouchEventArgs()->Time, startTime);
}

// The release comes at the last position reached, and since the finger has moved there is no tap
// between the last move and the end.
TEST_F(InputManagerTest, DragMovesWithTheFingerAndEndsWithoutATap) {
    Down(0, kOnBoard);
    MoveTo(0, {600, 400});
    MoveTo(0, {700, 450});
    Up(0, {700, 450});

    EXPECT_EQ(Take(), (Lines{"start 540,400", "perform 600,400", "perform 700,450", "end 700,450"}));
}

TEST_F(InputManagerTest, PinchRaisesTwoFingerSamplesAndNoOneFingerMoves) {
    Down(0, {400, 400});
    Down(1, {700, 400});  // finger 0, still in that frame, gives the first sample
    // The distance is taken between the fingers: 400 to 700 on the same height gives 300. Moving
    // the second finger to 730 gives 330 below, once for each finger updated in that frame.
    EXPECT_EQ(Take(), (Lines{"start 400,400", "double 300"}));

    MoveTo(1, {730, 400});  // finger 1 moved; finger 0 is reported still in the same frame
    EXPECT_EQ(Take(), (Lines{"double 330", "double 330"}));
    EXPECT_TRUE(input().HasDoubleTouch());
    ASSERT_NE(input().GetDoubleTouchEventArgs(), nullptr);
    EXPECT_EQ(input().GetDoubleTouchEventArgs()->Position1, Vec2(400, 400));
    EXPECT_EQ(input().GetDoubleTouchEventArgs()->Position2, Vec2(730, 400));
    EXPECT_EQ(input().GetDoubleTouchEventArgs()->Time1, input().GetDoubleTouchEventArgs()->Time2);

    // Lifting the second finger raises nothing; the first one moving alone clears the gesture.
    Up(1, {730, 400});
    // In the frame of the lift, finger 0 is reported still with one finger left. It repeats its
    // stored position, and the gesture is already gone.
    EXPECT_EQ(Take(), Lines{"perform 400,400"});
    EXPECT_FALSE(input().HasDoubleTouch());
    MoveTo(0, {450, 400});
    Up(0, {450, 400});
    EXPECT_EQ(Take(), (Lines{"perform 450,400", "end 450,400"}));
}

TEST_F(InputManagerTest, ThirdFingerLeavesTheGestureAsItIs) {
    Down(0, {400, 400});
    Down(1, {700, 400});
    MoveTo(1, {720, 400});
    Down(2, {550, 300});
    MoveTo(2, {560, 300});
    EXPECT_TRUE(input().HasDoubleTouch());
    // Drops what was journaled so far, so the samples below can come only from the frame in which
    // the third finger lifts.
    Take();

    Up(2, {560, 300});  // back to two: samples again
    // The first two fingers rest at 400 and 720, hence 320, reported once for each of them.
    EXPECT_EQ(Take(), (Lines{"double 320", "double 320"}));
}

TEST_F(InputManagerTest, TouchStartingOnAButtonRaisesNothingAndTheButtonStillClicks) {
    Tap(kOnButton);
    Down(0, kOnButton);
    // Moves slightly but stays on the button, so the release still counts as the second click.
    MoveTo(0, {560, 970});
    Up(0, {560, 970});

    EXPECT_THAT(Take(), testing::IsEmpty());
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputManagerTest, AfterABoardTouchATouchFromAButtonMovesAndEndsOnTheBoard) {
    // The earlier touch is what makes the difference to the case before: from then on a finger
    // that began on the button raises moves and an end, though neither a start nor a tap.
    Tap(kOnBoard);
    Take();

    Down(0, kOnButton);
    EXPECT_THAT(Take(), testing::IsEmpty()) << "nothing at its start";
    MoveTo(0, {540, 700});
    Up(0, {540, 700});
    EXPECT_EQ(Take(), (Lines{"perform 540,700", "end 540,700"}));
}

TEST_F(InputManagerTest, ATapWithASecondFingerRestingRaisesNothing) {
    Down(1, {900, 300});
    Tap(kOnBoard);
    Up(1, {900, 300});

    // The two resting fingers may give distance samples, which this case does not judge; it checks
    // that no one-finger event slips through.
    EXPECT_THAT(TakeOneFinger(), testing::IsEmpty());
}

TEST_F(InputManagerTest, SecondFingerAloneNeverRaisesOneFingerEvents) {
    Down(0, kOnBoard);
    Down(1, {900, 300});
    Up(0, kOnBoard);
    // Clears the events of the first finger, leaving the second finger's moves and lift to be
    // judged alone.
    Take();

    MoveTo(1, {950, 350});
    Up(1, {950, 350});
    EXPECT_THAT(Take(), testing::IsEmpty());
}

TEST_F(InputManagerTest, DisabledInputRaisesNothingAndKeepsTheGesture) {
    Down(0, {400, 400});
    Down(1, {700, 400});
    MoveTo(1, {720, 400});
    ASSERT_TRUE(input().HasDoubleTouch());
    Take();

    // True switches input off here; further down SetDisableInput(false) switches it on again.
    input().ListenInputStatus(true);
    Up(1, {720, 400});
    MoveTo(0, {450, 400});
    Up(0, {450, 400});
    Tap(kOnBoard);
    EXPECT_THAT(Take(), testing::IsEmpty());
    // Both fingers have been lifted by now, yet the gesture still reads as present, since the
    // handlers never saw it end.
    EXPECT_TRUE(input().HasDoubleTouch()) << "handlers return before touching any state";

    input().SetDisableInput(false);
    Tap(kOnBoard);
    EXPECT_EQ(Take(), (Lines{"start 540,400", "tap 540,400", "end 540,400"}));
}

TEST_F(InputManagerTest, RecordsThePlatformShouldNotSendBreakNothing) {
    Down(0, {-50, 400});           // outside the screen
    Up(3, kOnBoard);               // lifted, never down
    MoveTo(4, kOnBoard);           // moved, never down
    Down(0, {540, 5000});          // outside the screen
    Step(-1, FingerPhase::Began, kOnBoard);  // no such slot
    EXPECT_THAT(Take(), testing::IsEmpty());

    // An ordinary tap with the same finger slot shows that the rejected records left no half-open
    // touch behind.
    Tap(kOnBoard);
    EXPECT_EQ(Take(), (Lines{"start 540,400", "tap 540,400", "end 540,400"}));
}

TEST_F(InputManagerTest, InitializeSubscribesOnceAndADisabledManagerIsSilentUntilEnabled) {
    // The fixture's first lookup has initialized the manager already. A second subscription would
    // show up as each event journaled twice.
    input().Initialize();  // a second call adds nothing
    Tap(kOnBoard);
    EXPECT_EQ(Take(), (Lines{"start 540,400", "tap 540,400", "end 540,400"}));

    input().SetEnabled(false);
    Tap(kOnBoard);
    EXPECT_THAT(Take(), testing::IsEmpty());

    // Enabling again must restore a single subscription, so the tap gives the same three lines as
    // before.
    input().SetEnabled(true);
    Tap(kOnBoard);
    EXPECT_EQ(Take(), (Lines{"start 540,400", "tap 540,400", "end 540,400"}));
}

TEST_F(InputManagerTest, DestroyedManagerLeavesNoHandlerOnTheFingers) {
    input();
    engine::Destroy(input().gameObject());
    // Gives the engine a frame to finish the destruction before the finger events are inspected.
    Frame();

    // These checks ask for entirely empty events, so they also rely on nothing else in this scene
    // listening to the fingers.
    EXPECT_TRUE(engine.Input().onFingerDown.Empty());
    EXPECT_TRUE(engine.Input().onFingerUpdate.Empty());
    EXPECT_TRUE(engine.Input().onFingerUp.Empty());
    Tap(kOnBoard);  // nothing left to call
}

TEST_F(InputManagerTest, IsRaycastHittingUIObjectAnswersForTheButton) {
    EXPECT_TRUE(input().IsRaycastHittingUIObject(kOnButton));
    EXPECT_FALSE(input().IsRaycastHittingUIObject(kOnBoard));
}

// ---- The action route ------------------------------------------------------

// A manager that only runs the action route: the registry never initializes it.
class InputActionRouteTest : public frameworktest::InputFixture {
protected:
    InputActionRouteTest() {
        // The base fixture adds a manager too, but no case here calls input(), so that one stays
        // uninitialized and this one is used through its own pointer.
        manager = &scene().CreateObject("ActionInput").AddComponent<brenvo_core::InputManager>();
        manager->OnStartTouch.Add([this](const void*, const brenvo_core::TouchEventArgs& a) {
            journal.push_back("start " + At(a.Position));
        });
        manager->OnPerformingTouch.Add([this](const void*, const brenvo_core::TouchEventArgs& a) {
            journal.push_back("perform " + At(a.Position));
        });
        manager->OnEndTouch.Add([this](const void*, const brenvo_core::TouchEventArgs& a) {
            journal.push_back("end " + At(a.Position));
        });
    }
    brenvo_core::InputManager* manager = nullptr;
    Lines journal;
};

// The order is part of the contract: the press performs before it starts, and the release performs
// at its own position before it ends.
TEST_F(InputActionRouteTest, PressMoveAndReleaseRaiseTheTouchEventsAndLogThem) {
    manager->InitializeAndSubscribeInputActionEvents();
    Down(0, kOnBoard);
    MoveTo(0, {600, 420});
    Up(0, {610, 430});

    // The touch input performs on the press, the move and the release alike.
    EXPECT_EQ(journal, (Lines{"perform 540,400", "start 540,400", "perform 600,420", "perform 610,430",
                              "end 610,430"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Start Touch"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Perform Touch"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "End Touch"));
}

TEST_F(InputActionRouteTest, TouchOnTheUserInterfaceAndDisabledActionsRaiseNothing) {
    manager->InitializeAndSubscribeInputActionEvents();
    Tap(kOnButton);
    EXPECT_THAT(journal, testing::IsEmpty());

    // The tap that follows is on the board, outside the button, so the silence comes from the
    // disabled actions and not from the user-interface filter.
    manager->DisableInputAction();
    Tap(kOnBoard);
    EXPECT_THAT(journal, testing::IsEmpty());
}

}  // namespace
