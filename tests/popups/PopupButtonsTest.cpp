// The card buttons: finishing and reverting, the unlock counter, the timed
// button's countdown, and the two time formats.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "content/UiBuilders.h"
#include "popups/PopupButtons.h"
#include "popups/TimeHelper.h"
#include "popups/TimerPopupButtonBase.h"

namespace popupstest {
namespace {

using namespace content::ui;

// Counts calls of the press handler, so a test can tell a click that reached the button from one
// its control swallowed while disabled.
struct CountingButton : brenvo_core::PopupButtonBase {
    void OnButtonPressed() override { ++presses; }
    int presses = 0;
};

// A button object as a card template makes it: control, label, the two finish lists.
template <typename T> T& MakeButton(engine::Scene& scene, engine::GameObject& parent) {
    // The control and label are linked before EndConstruction, just as MakeManager fills its popup
    // list between the same two calls. T therefore needs `button` and `buttonText` fields, and
    // whatever runs when construction ends finds them set.
    scene.BeginConstruction();
    UiButton& control = Button(parent, "Button", Place{{0.5f, 0.5f}, {0, 0}, {300, 120}}, "Buy", kAccent);
    auto& button = control.gameObject().AddComponent<T>();
    button.button = &control;
    // Relies on the builder making the label the first child of the control; another child placed
    // before it would leave this lookup with the wrong object.
    button.buttonText = control.gameObject().transform().Children()[0]->gameObject().GetComponent<UiText>();
    scene.EndConstruction();
    return button;
}

TEST_F(PopupFixture, FinishingAButtonAndRevertingItRestoresEverything) {
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& badge = Child(canvas, "SoldOut");
    engine::GameObject& price = Child(canvas, "Price");
    // The two objects start in the opposite state to the one finishing gives them, badge off and
    // price on, so both lists must really act for the checks below to hold.
    badge.SetActive(false);
    auto& button = MakeButton<CountingButton>(scene(), canvas);
    button.openOnFinished = {&badge};
    button.closeOnFinished = {&price};
    // Taken before finishing, as the value the revert has to bring back.
    const engine::Color disabled = button.Button()->disabledColor;
    EXPECT_EQ(button.DefaultDisableColor, disabled);

    button.Button()->Click();
    EXPECT_EQ(button.presses, 1);
    button.OnFinished();
    // This click must be lost: the count stays at 1 from the click before OnFinished, and the
    // click after the revert takes it to 2.
    button.Button()->Click();
    EXPECT_EQ(button.presses, 1);  // not clickable
    EXPECT_EQ(button.Button()->Tint(), engine::Color(1, 1, 1, 1));  // yet its normal look
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_FALSE(price.ActiveSelf());

    button.OnFinishedRevert();
    button.Button()->Click();
    EXPECT_EQ(button.presses, 2);
    // The finished button looked normal although it could not be clicked, so the revert must also
    // put back the disabled colour, or a later disabling would not show.
    EXPECT_EQ(button.Button()->disabledColor, disabled);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_TRUE(price.ActiveSelf());

    button.ChangeButtonText("Free");
    EXPECT_EQ(button.ButtonText()->text, "Free");
}

TEST_F(PopupFixture, UnlockCounterReadsWatchedOfNeeded) {
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    auto& button = MakeButton<brenvo_core::UnlockRewardButton>(scene(), canvas);
    button.counterTextField = button.ButtonText();
    // The first argument is the number reached and the second the number needed, joined by a slash
    // with no spaces.
    button.ChangeCounter(1, 3);
    EXPECT_EQ(button.counterTextField->text, "1/3");
}

TEST_F(PopupFixture, TimedButtonCountsDownOnTheManagerAndFinishesOnce) {
    // The countdown advances on the manager's clock, so a manager has to exist before StartTimer.
    MakeManager();
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    auto& button = MakeButton<brenvo_core::DefaultTimerButton>(scene(), canvas);
    button.timerCounterTextField = button.ButtonText();
    button.timerFillImage = button.Button()->GetComponent<UiImage>();
    int started = 0, finished = 0;
    // Both listeners are added before StartTimer, because the started event is raised inside that
    // call: the count is checked with no frame run in between.
    button.OnTimerStartedAction.Add([&](const void*, const engine::EventArgs&) { ++started; });
    button.OnTimerFinishedAction.Add([&](const void*, const engine::EventArgs&) { ++finished; });

    // Starting at 2.4 s shows that StartTime holds whole seconds of game time, here 2, while the
    // text still begins at the full 3 seconds.
    engine.RunFor(2.4f);
    button.StartTimer(3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(button.StartTime, 2);
    EXPECT_TRUE(button.EnableTimer);
    EXPECT_EQ(button.TimerCounterTextField()->text, "0:03");
    EXPECT_FLOAT_EQ(button.TimerFillImage()->fillAmount, 1.0f);
    engine.RunFor(1.5f);
    // Half of the 3 s have passed, so the fill is 1 - 1.5 / 3 = 0.5. The tolerance of 0.05 equals
    // 0.15 s of this timer and leaves room for the frame steps.
    EXPECT_NEAR(button.TimerFillImage()->fillAmount, 0.5f, 0.05f);
    // Now 3.5 s have run, past the end by half a second, so a timer that went on ticking after its
    // end could raise the finished event again.
    engine.RunFor(2.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(button.TimerCounterTextField()->text, "0:00");
    EXPECT_FLOAT_EQ(button.TimerFillImage()->fillAmount, 0.0f);
    EXPECT_FALSE(button.EnableTimer);
    // Finishing also clears the duration and lets go of the chronometer, which leaves the button
    // ready for another StartTimer.
    EXPECT_EQ(button.TargetDuration, 0);
    EXPECT_EQ(button.CurrentChronometer, nullptr);
}

// Seconds left are rounded half to even; a timer of no time ends at once.
TEST_F(PopupFixture, TimedButtonTextAndAZeroLengthTimer) {
    MakeManager();
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    auto& button = MakeButton<brenvo_core::DefaultTimerButton>(scene(), canvas);
    button.timerCounterTextField = button.ButtonText();
    button.StartTimer(10);
    // With 10 s set, 8.5 elapsed leaves 1.5, shown as 2; 7.5 leaves 2.5, also 2; 6.5 leaves 3.5,
    // shown as 4. Rounding halves up would give 3 for the second. The last leaves 9.6 and shows
    // 10.
    const std::pair<float, const char*> shown[] = {{8.5f, "0:02"}, {7.5f, "0:02"}, {6.5f, "0:04"}, {0.4f, "0:10"}};
    for (const auto& [elapsed, text] : shown) {
        // Calling the tick handler directly gives exact elapsed times that frames could not hit.
        // The text depends on the elapsed value passed in, so the times may even run backwards.
        button.CountTimerWithChronometer(nullptr, elapsed);
        EXPECT_EQ(button.TimerCounterTextField()->text, text) << elapsed;
    }
    int finished = 0;
    // Added before StartTimer(0), which raises the finished event within the call itself; no frame
    // runs before the check.
    button.OnTimerFinishedAction.Add([&](const void*, const engine::EventArgs&) { ++finished; });
    button.StartTimer(0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(button.EnableTimer);
}

// Two timers of 3 s on the manager's clock; one button goes after 1 s. The
// one that stays finishes; nothing reaches the one that went.
TEST_F(PopupFixture, ATimedButtonDestroyedMidCountIsNotCalledAgain) {
    MakeManager();
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    auto& gone = MakeButton<brenvo_core::DefaultTimerButton>(scene(), canvas);
    auto& kept = MakeButton<brenvo_core::DefaultTimerButton>(scene(), canvas);
    int goneFinished = 0, keptFinished = 0;
    for (auto* button : {&gone, &kept}) button->timerCounterTextField = button->ButtonText();
    gone.OnTimerFinishedAction.Add([&](const void*, const engine::EventArgs&) { ++goneFinished; });
    kept.OnTimerFinishedAction.Add([&](const void*, const engine::EventArgs&) { ++keptFinished; });
    gone.StartTimer(3);
    kept.StartTimer(3);
    engine.RunFor(1.0f);
    // From here on `gone` must not be touched through its reference; only the counter, a local of
    // the test, is read afterwards.
    engine::Destroy(gone.gameObject());
    // Brings the total to 4 s, past the 3 s at which both timers would have ended.
    engine.RunFor(3.0f);  // a call into the destroyed button would be a use after free
    EXPECT_EQ(keptFinished, 1);
    EXPECT_EQ(goneFinished, 0);
    EXPECT_FALSE(kept.EnableTimer);
}

TEST_F(PopupFixture, TimeFormats) {
    // Minutes are not padded and never turn into hours, so 3600 gives 60:00; seconds always take
    // two digits, and a negative time reads as zero.
    const std::pair<int, const char*> texts[] = {{65, "1:05"}, {600, "10:00"}, {5, "0:05"},  {0, "0:00"},
                                                 {59, "0:59"}, {3600, "60:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : texts)
        EXPECT_EQ(game::TimeHelper::ConvertSecondsToTimerString(seconds), text) << seconds;

    engine.RunFor(10.5f);  // game time 10 in whole seconds
    // Each row is duration, start time, expected rest: start + duration - now, not below 0. At
    // time 10, a duration of 30 started at 5 leaves 25, and one of 5 started at 0 ended long ago
    // and leaves 0.
    const int remaining[][3] = {{30, 0, 20}, {30, 5, 25}, {5, 0, 0}, {10, 0, 0}, {0, 20, 10}};
    for (const auto& r : remaining)
        EXPECT_EQ(game::TimeHelper::GetRemainingDuration(r[0], r[1]), r[2]) << r[0] << " from " << r[1];
}

}  // namespace
}  // namespace popupstest
