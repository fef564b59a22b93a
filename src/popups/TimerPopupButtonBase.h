#pragma once
// A card button that counts down: StartTimer runs a chronometer on the popup
// manager and the button shows the time left as minutes:seconds with a fill
// that empties; when the time is up OnTimerFinishedAction is raised.
#include <memory>

#include "engine/Event.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "framework/Chronometer.h"
#include "popups/PopupButtonBase.h"

namespace brenvo_core {

class TimerPopupButtonBase : public PopupButtonBase {
public:
    engine::Ref<engine::UiImage> timerFillImage;      // radial or bar fill
    engine::Ref<engine::UiText> timerCounterTextField;
    std::shared_ptr<game::Chronometer> CurrentChronometer;  // the running count, or none
    int TargetDuration = 0;       // seconds
    int StartTime = 0;            // whole seconds of game time
    float RemainingDuration = 0;  // seconds
    bool EnableTimer = false;
    engine::Event<> OnTimerStartedAction;
    engine::Event<> OnTimerFinishedAction;

    engine::UiImage* TimerFillImage() const { return timerFillImage.Get(); }
    engine::UiText* TimerCounterTextField() const { return timerCounterTextField.Get(); }

    void OnDestroy() override;
    // The frame-driven count: the remaining time less this frame's.
    virtual void CountTimer();
    virtual void CountTimerWithChronometer(const void* sender, float currentTime);
    virtual void OnTimerFinished();
    virtual void StartTimer(int duration);

private:
    void ShowRemaining();
    void StopListening();
    engine::HandlerId _timeHandler = 0;
};

// The plain timed button.
class DefaultTimerButton : public TimerPopupButtonBase {};

}  // namespace brenvo_core
