// Finger records in, finger callbacks, taps and button clicks out.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UiButton.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

using namespace engine;

namespace {

// These words end up in the journal lines that the tests compare, so changing one changes the
// expected text too.
const char* PhaseName(FingerPhase p) {
    switch (p) {
        case FingerPhase::Began: return "Began";
        case FingerPhase::Moved: return "Moved";
        case FingerPhase::Stationary: return "Stationary";
        case FingerPhase::Ended: return "Ended";
        case FingerPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Frames of 0.05 s on a 1080 x 1920 screen at 160 dpi, every callback journaled
// as "down 0", "update 0 Moved", "tap 0", "up 0 Ended".
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        engine.Scenes().Register("Ui", [](Scene&) {});
        engine.Scenes().LoadScene("Ui");
        engine.GetScreen() = Screen{1080, 1920, 160};
        // Builds a handler per event. The inner lambda copies what and withPhase because they are
        // parameters of the outer call and are gone by the time a finger event is raised.
        auto note = [this](const char* what, bool withPhase) {
            return [this, what, withPhase](const void* sender, const Finger& f) {
                EXPECT_EQ(sender, &input());
                std::string line = std::string(what) + " " + std::to_string(f.index);
                if (withPhase) line += std::string(" ") + PhaseName(f.phase);
                journal.push_back(line);
            };
        };
        // Subscribed before any test adds its own handlers, so the journal line is written before
        // a test's handler reacts to the same event.
        input().onFingerDown.Add(note("down", false));
        input().onFingerUpdate.Add(note("update", true));
        input().onFingerTap.Add(note("tap", false));
        input().onFingerUp.Add(note("up", true));
    }
    Input& input() { return engine.Input(); }
    // Only queues the record; no callback runs until the next frame handles it. Several calls
    // before one Frame() therefore land in the same frame, in order.
    void Touch(int finger, FingerPhase phase, Vec2 position) { input().Submit(TouchRecord{finger, phase, position}); }
    void Frame() { engine.RunFrame(0.05f); }
    // One record, handled by the next frame.
    void Step(int finger, FingerPhase phase, Vec2 position) {
        Touch(finger, phase, position);
        Frame();
    }
    // Hands over the lines and leaves the journal empty, so each check sees only what happened
    // since the last one.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    Engine engine;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(InputTest, ARecordRaisesItsCallbackAndTheFingerListFollows) {
    size_t countInDown = 0, countInUp = 0;
    input().onFingerDown.Add([&](const void*, const Finger&) { countInDown = input().ActiveFingers().size(); });
    input().onFingerUp.Add([&](const void*, const Finger&) { countInUp = input().ActiveFingers().size(); });

    Step(0, FingerPhase::Began, {100, 100});
    EXPECT_EQ(TakeJournal(), Lines{"down 0"});
    EXPECT_EQ(countInDown, 1u);  // the finger is already listed when its down is raised

    Frame();  // held still: seen every frame
    EXPECT_EQ(TakeJournal(), Lines{"update 0 Stationary"});

    // Two moves queued for one frame are not merged: each raises its own update, and the frame
    // adds no Stationary update for a finger that had records.
    Touch(0, FingerPhase::Moved, {110, 100});
    Touch(0, FingerPhase::Moved, {120, 100});
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"update 0 Moved", "update 0 Moved"}));
    EXPECT_EQ(input().FindFinger(0)->position, Vec2(120, 100));
    EXPECT_EQ(input().FindFinger(0)->startPosition, Vec2(100, 100));

    Step(0, FingerPhase::Ended, {120, 100});
    // The tap is raised before the up, so an up handler can rely on the tap having been announced.
    EXPECT_EQ(TakeJournal(), (Lines{"tap 0", "up 0 Ended"}));
    EXPECT_EQ(countInUp, 1u);  // still listed while its up is raised
    EXPECT_TRUE(input().ActiveFingers().empty());
    EXPECT_EQ(input().FindFinger(0), nullptr);

    Frame();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(InputTest, RecordsSubmittedByACallbackWaitForTheNextFrame) {
    // This handler queues a lift while the frame is working through its records. Were it handled
    // in the same pass, the first journal would already hold the tap and the up.
    input().onFingerDown.Add([&](const void*, const Finger& f) { Touch(f.index, FingerPhase::Ended, f.position); });
    Step(0, FingerPhase::Began, {100, 100});
    EXPECT_EQ(TakeJournal(), Lines{"down 0"});
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"tap 0", "up 0 Ended"}));
}

TEST_F(InputTest, FingersAreListedBySlot) {
    // The fingers go down in the order 1, 0, 2 to show that the list is sorted by slot and not by
    // arrival.
    Step(1, FingerPhase::Began, {500, 500});
    Step(0, FingerPhase::Began, {100, 100});
    Step(2, FingerPhase::Began, {900, 900});  // a third finger is just another finger
    ASSERT_EQ(input().ActiveFingers().size(), 3u);
    EXPECT_EQ(input().ActiveFingers()[0].index, 0);
    EXPECT_EQ(input().ActiveFingers()[1].index, 1);
    EXPECT_EQ(input().ActiveFingers()[2].index, 2);
    TakeJournal();

    Step(1, FingerPhase::Ended, {500, 500});
    // Records are handled first and the held fingers get their Stationary updates afterwards, so
    // the lift comes before the updates for 0 and 2. No tap appears, since finger 1 shared the
    // screen.
    EXPECT_EQ(TakeJournal(), (Lines{"up 1 Ended", "update 0 Stationary", "update 2 Stationary"}));
    ASSERT_EQ(input().ActiveFingers().size(), 2u);
    EXPECT_EQ(input().ActiveFingers()[1].index, 2);
}

struct TapCase {
    const char* what;
    int frames;        // 0.05 s each between down and up
    Vec2 detour;       // where it goes meanwhile, relative to the start
    Vec2 lift;         // where it lifts, relative to the start
    float dpi;
    FingerPhase end;
    bool tap;
};

TEST_F(InputTest, TapIsShortAndStill) {
    // The distance limit scales with dpi. At 160 dpi a lift at (15, 10), about 18 pixels or 0.11
    // inch away, still taps, while 30 pixels, 0.19 inch, does not. At 480 dpi 50 pixels are only
    // 0.10 inch and pass, but 70 are 0.15 inch and fail. The row that strays 40 pixels and returns
    // shows that the furthest point counts, not just where the finger lifts.
    const TapCase cases[] = {
        {"quick and still", 2, {0, 0}, {0, 0}, 160, FingerPhase::Ended, true},
        {"quick, a little jitter", 3, {10, -8}, {15, 10}, 160, FingerPhase::Ended, true},
        {"lifted too far away", 2, {0, 0}, {30, 0}, 160, FingerPhase::Ended, false},
        {"strayed and came back", 2, {0, 40}, {0, 0}, 160, FingerPhase::Ended, false},
        {"held too long", 10, {0, 0}, {0, 0}, 160, FingerPhase::Ended, false},
        {"dense screen allows more pixels", 2, {0, 0}, {50, 0}, 480, FingerPhase::Ended, true},
        {"dense screen, still too far", 2, {0, 0}, {70, 0}, 480, FingerPhase::Ended, false},
        {"canceled is never a tap", 1, {0, 0}, {0, 0}, 160, FingerPhase::Canceled, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine.GetScreen().dpi = c.dpi;
        const Vec2 start(500, 500);
        bool sawTap = false;
        bool tapFlag = false;
        const HandlerId tapId = input().onFingerTap.Add([&](const void*, const Finger&) { sawTap = true; });
        // The flag on the lifted finger must agree with the tap callback, so handlers of
        // onFingerUp alone can tell a tap from a drag.
        const HandlerId upId = input().onFingerUp.Add([&](const void*, const Finger& f) { tapFlag = f.isTap; });
        Step(0, FingerPhase::Began, start);
        Step(0, FingerPhase::Moved, start + c.detour);
        // The move has used one of the frames, so the loop starts at 1. With 2 frames the lift is
        // handled 0.15 s after the down, with 10 it is 0.55 s.
        for (int i = 1; i < c.frames; ++i) Frame();
        Step(0, c.end, start + c.lift);
        EXPECT_EQ(sawTap, c.tap);
        EXPECT_EQ(tapFlag, c.tap);
        // Both handlers hold references to this pass's locals, so they must be gone before the
        // next row runs.
        input().onFingerTap.Remove(tapId);
        input().onFingerUp.Remove(upId);
        EXPECT_TRUE(input().ActiveFingers().empty());
    }
}

// A pinch lifts its fingers one by one; the last one up is alone by then, but
// its touch was a gesture, not a tap.
TEST_F(InputTest, FingerThatSharedTheScreenIsNeverATap) {
    Step(0, FingerPhase::Began, {500, 500});
    Step(1, FingerPhase::Began, {700, 500});
    // Finger 1 is quick and still, so only the sharing can deny it a tap; the same goes for finger
    // 0, which is alone when it lifts.
    Step(1, FingerPhase::Ended, {700, 500});
    Step(0, FingerPhase::Ended, {500, 500});
    const Lines journal = TakeJournal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tap 0"), 0) << ::testing::PrintToString(journal);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tap 1"), 0) << ::testing::PrintToString(journal);

    // Alone again, the next quick touch is a tap.
    Step(0, FingerPhase::Began, {500, 500});
    // The mark of a shared screen belongs to one touch, not to the slot: slot 0 was in the pinch
    // above and must be able to tap again.
    Step(0, FingerPhase::Ended, {500, 500});
    EXPECT_EQ(TakeJournal(), (Lines{"down 0", "tap 0", "up 0 Ended"}));
}

TEST_F(InputTest, TapTimeIgnoresTheTimeScale) {
    // At scale 0 the held finger still gets its update every frame, and the lift still ends the
    // touch.
    engine.Time().SetTimeScale(0);  // a paused game still takes taps
    Step(0, FingerPhase::Began, {500, 500});
    Frame();
    Step(0, FingerPhase::Ended, {500, 500});
    EXPECT_EQ(TakeJournal(), (Lines{"down 0", "update 0 Stationary", "tap 0", "up 0 Ended"}));
}

struct BadInputCase {
    const char* what;
    std::vector<TouchRecord> records;  // all in one frame
    Lines journal;
    size_t activeAfter;
};

TEST_F(InputTest, BadRecordsAreDropped) {
    // Slots run from 0 to kMaxFingers - 1, so kMaxFingers itself is refused. A down outside the
    // screen loses the whole touch: its later move and lift find no finger, even though they are
    // inside. A second down first closes the old touch with a Canceled up, so every down is still
    // paired with an up.
    const BadInputCase cases[] = {
        {"lift of a finger never down", {{0, FingerPhase::Ended, {10, 10}}}, {}, 0},
        {"move of a finger never down", {{3, FingerPhase::Moved, {10, 10}}}, {}, 0},
        {"slot out of range",
         {{-1, FingerPhase::Began, {10, 10}}, {Input::kMaxFingers, FingerPhase::Began, {10, 10}}}, {}, 0},
        {"position not a number", {{0, FingerPhase::Began, {NAN, 10}}, {1, FingerPhase::Began, {INFINITY, 10}}}, {}, 0},
        {"down outside the screen, then its move and lift",
         {{0, FingerPhase::Began, {-5, 100}}, {0, FingerPhase::Moved, {50, 100}}, {0, FingerPhase::Ended, {50, 100}}},
         {},
         0},
        {"lifted twice",
         {{0, FingerPhase::Began, {10, 10}}, {0, FingerPhase::Ended, {10, 10}}, {0, FingerPhase::Ended, {10, 10}}},
         {"down 0", "tap 0", "up 0 Ended"},
         0},
        {"down again without a lift",
         {{0, FingerPhase::Began, {10, 10}}, {0, FingerPhase::Began, {600, 600}}},
         {"down 0", "up 0 Canceled", "down 0"},
         1},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const TouchRecord& r : c.records) Touch(r.finger, r.phase, r.position);
        Frame();
        EXPECT_EQ(TakeJournal(), c.journal);
        EXPECT_EQ(input().ActiveFingers().size(), c.activeAfter);
        // Cancels whatever the row left down, such as finger 0 in the last row, so the next row
        // starts without fingers. The journal is then emptied to drop the lines this causes.
        for (const Finger& f : std::vector<Finger>(input().ActiveFingers())) Touch(f.index, FingerPhase::Canceled, f.position);
        Frame();
        TakeJournal();
    }
}

TEST_F(InputTest, RepeatedDownStartsAFreshTouch) {
    Step(0, FingerPhase::Began, {10, 10});
    Step(0, FingerPhase::Began, {600, 600});
    const Finger* f = input().FindFinger(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->startPosition, Vec2(600, 600));
    // Travel starts again with the new touch. Counting the jump from (10, 10) to (600, 600) would
    // give about 834 pixels and rule out a tap.
    EXPECT_EQ(f->travel, 0);
}

TEST_F(InputTest, AFingerDraggedOffTheScreenIsHeldAtItsEdge) {
    Step(0, FingerPhase::Began, {100, 100});
    Step(0, FingerPhase::Moved, {2000, -50});
    // Each axis is clamped on its own: 2000 becomes the width, 1080, and -50 becomes 0. Unlike a
    // down outside the screen, a move or lift out there is kept, so the touch can still end
    // properly.
    EXPECT_EQ(input().FindFinger(0)->position, Vec2(1080, 0));
    Step(0, FingerPhase::Ended, {-10, 5000});
    EXPECT_EQ(TakeJournal(), (Lines{"down 0", "update 0 Moved", "up 0 Ended"}));
}

// A canvas with one button (a 200 x 100 image with a caption) in the middle
// of the screen: it spans 440..640 by 910..1010 pixels.
class InputButtonTest : public InputTest {
protected:
    InputButtonTest() {
        Scene& scene = *engine.ActiveScene();
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
        image = &scene.CreateObject("Button", &canvas->transform()).AddComponent<UiImage>();
        image->sizeDelta = {200, 100};
        button = &image->gameObject().AddComponent<UiButton>();
        caption = &scene.CreateObject("Caption", &image->transform()).AddComponent<UiText>();
        // The caption fills the whole button and lies on top of it, so a touch on the button meets
        // the caption first and has to be passed on to the parent.
        caption->Stretch();
        // Writes into the same journal as the finger events, so tests can check where a click
        // falls among them. The sender here is the button, not the Input.
        button->onClick.Add([this](const void* sender, const EventArgs&) {
            EXPECT_EQ(sender, button);
            ++clicks;
            journal.push_back("click");
        });
    }
    // A whole touch: down at `from`, a move to `to`, a lift at `to`.
    void Press(Vec2 from, Vec2 to) {
        // Takes three frames, one per record. The move is sent even when both points are equal,
        // and it then still raises a Moved update.
        Step(0, FingerPhase::Began, from);
        Step(0, FingerPhase::Moved, to);
        Step(0, FingerPhase::Ended, to);
    }

    Canvas* canvas = nullptr;
    UiImage* image = nullptr;
    UiButton* button = nullptr;
    UiText* caption = nullptr;
    int clicks = 0;
    // The centre of the button, and a point at the same x but far below its lower edge at y = 910.
    const Vec2 onButton{540, 960};
    const Vec2 offButton{540, 300};
};

TEST_F(InputButtonTest, APressThatStartsAndEndsOnTheButtonClicksIt) {
    // A click needs both ends of the touch on the button. Sliding onto it from outside does
    // nothing, because the press belongs to whatever was under the finger when it went down. The
    // caption row uses a point near the corner, which the stretched caption covers as well.
    const struct {
        const char* what;
        Vec2 from, to;
        int clicks;
    } cases[] = {
        {"on and on", {540, 960}, {560, 970}, 1},
        {"on its caption", {450, 915}, {450, 915}, 1},
        {"on, then off", {540, 960}, {540, 300}, 0},
        {"off, then on", {540, 300}, {540, 960}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Press(c.from, c.to);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(InputButtonTest, TheFingerUpHandlersRunBeforeTheClick) {
    bool overUiInUp = false;
    bool startedOverUI = false;
    input().onFingerUp.Add([&](const void*, const Finger& f) {
        overUiInUp = Canvas::IsPointerOverUI(f.position);
        startedOverUI = f.startedOverUI;
    });
    // Were the click raised before the up, the button would already be hidden when the up handler
    // asks, and the game would take the lift for a touch on the board.
    button->onClick.Add([&](const void*, const EventArgs&) { image->gameObject().SetActive(false); });
    Press(onButton, onButton);
    EXPECT_EQ(TakeJournal(), (Lines{"down 0", "update 0 Moved", "tap 0", "up 0 Ended", "click"}));
    EXPECT_TRUE(overUiInUp);  // the button hides itself only after the game saw the lift
    EXPECT_TRUE(startedOverUI);

    Press(offButton, offButton);
    EXPECT_FALSE(startedOverUI);
}

TEST_F(InputButtonTest, MovingOffAndBackKeepsThePressAndShowsThePressedLook) {
    Step(0, FingerPhase::Began, onButton);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->Tint(), button->pressedColor);
    // The image comes first in the draw list, ahead of its child caption, so entry 0 carries the
    // button's tint.
    EXPECT_EQ(canvas->DrawList()[0].color, button->pressedColor);
    Frame();
    EXPECT_TRUE(button->IsPressed());  // held still

    // Leaving the button only drops the pressed look. The touch stays bound to the button, so
    // coming back presses it again without a new down, and the lift gives one click.
    Step(0, FingerPhase::Moved, offButton);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->Tint(), button->normalColor);
    Step(0, FingerPhase::Moved, onButton);
    EXPECT_TRUE(button->IsPressed());
    Step(0, FingerPhase::Ended, onButton);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputButtonTest, AButtonThatCannotReactStillCoversTheBoard) {
    // The group sits on the canvas, above the button, so its switch must reach the button through
    // the parents.
    UiCanvasGroup& group = canvas->gameObject().AddComponent<UiCanvasGroup>();
    const struct {
        const char* what;
        bool interactable, groupInteractable;
        int clicks;
    } cases[] = {
        {"interactable", true, true, 1},
        {"button off", false, true, 0},
        {"group off", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = c.interactable;
        group.interactable = c.groupInteractable;
        clicks = 0;
        bool startedOverUI = false;
        // The flag is read in the down handler, so it must be set before onFingerDown is raised.
        // It stays true in every row: a disabled button gives no click, but the touch must not
        // fall through to the board either.
        const HandlerId id = input().onFingerDown.Add([&](const void*, const Finger& f) { startedOverUI = f.startedOverUI; });
        Press(onButton, onButton);
        input().onFingerDown.Remove(id);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_TRUE(startedOverUI);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(InputButtonTest, NoClickWhenThePressIsLost) {
    Step(0, FingerPhase::Began, onButton);
    // A cancel ends the touch on the button itself, yet only a real lift may click.
    Step(0, FingerPhase::Canceled, onButton);
    EXPECT_EQ(clicks, 0);

    Step(0, FingerPhase::Began, onButton);
    // Whether the button can react is asked again at the lift, not just remembered from the down.
    button->interactable = false;  // switched off while held
    Step(0, FingerPhase::Ended, onButton);
    EXPECT_EQ(clicks, 0);
    button->interactable = true;

    Step(0, FingerPhase::Began, onButton);
    image->gameObject().SetActive(false);  // its panel closed while held
    Step(0, FingerPhase::Ended, onButton);
    // Switched back on only after the lift, so the check is that hiding the button while held
    // loses the press, and the next part has a usable button.
    image->gameObject().SetActive(true);
    EXPECT_EQ(clicks, 0);

    Step(0, FingerPhase::Began, onButton);
    // The finger is still down when the button goes, so the frame and the lift that follow must
    // cope with a press whose target no longer exists. From that frame on, image and button must
    // not be used here.
    engine::Destroy(image->gameObject());  // gone by the end of the frame
    Frame();
    Step(0, FingerPhase::Ended, onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(input().ActiveFingers().empty());
}

// Each finger keeps its own press, and the button looks pressed while either holds it. Neither
// touch counts as a tap because they shared the screen, so a click does not depend on the tap
// rule.
TEST_F(InputButtonTest, TwoFingersOnOneButtonEachClickIt) {
    Step(0, FingerPhase::Began, onButton);
    Step(1, FingerPhase::Began, onButton + Vec2(50, 0));
    Step(0, FingerPhase::Ended, onButton);
    EXPECT_TRUE(button->IsPressed());  // finger 1 still holds it
    Step(1, FingerPhase::Ended, onButton + Vec2(50, 0));
    EXPECT_EQ(clicks, 2);
}

}  // namespace

TEST_F(InputButtonTest, AThrowingHandlerIsLoggedAndTheTouchStillEnds) {
    LogCapture log;
    // Added after the fixture's own click handler, which therefore runs first and counts the click
    // before this one throws.
    button->onClick.Add([](const void*, const EventArgs&) { throw std::runtime_error("panel missing"); });
    // The up is raised before the click, so this throw comes first. Event::Raise lets an exception
    // out, so it has to be caught and logged around each raise; otherwise the click would be
    // skipped and the finger would stay in the list.
    input().onFingerUp.Add([](const void*, const Finger&) { throw std::runtime_error("board gone"); });
    Press(onButton, onButton);
    EXPECT_EQ(clicks, 1);  // the handlers before the thrower still ran
    EXPECT_TRUE(input().ActiveFingers().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "panel missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "board gone"));
}
