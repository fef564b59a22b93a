#include "popups/TimerPopupButtonBase.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "framework/PopupManager.h"
#include "popups/TimeHelper.h"

namespace brenvo_core {

void TimerPopupButtonBase::StartTimer(int duration) {
    StopListening();
    TargetDuration = duration;
    RemainingDuration = static_cast<float>(duration);
    StartTime = static_cast<int>(engine::Engine::Current().Time().GameTime());
    EnableTimer = true;
    OnTimerStartedAction.Raise(this);
    // The manager runs the count, so it goes on while the card is hidden.
    engine::Component* host = PopupManager::Instance();
    CurrentChronometer = game::Chronometer::Start(host ? *host : *this, static_cast<float>(TargetDuration));
    _timeHandler = CurrentChronometer->OnChangeTime.Add(
        [this](const void* sender, const float& currentTime) { CountTimerWithChronometer(sender, currentTime); });
    // The chronometer's first report came before anyone listened: show the
    // full time now, and end a timer of no time at once (it would get no report).
    ShowRemaining();
}

void TimerPopupButtonBase::CountTimerWithChronometer(const void*, float currentTime) {
    RemainingDuration = static_cast<float>(TargetDuration) - currentTime;
    ShowRemaining();
}

void TimerPopupButtonBase::CountTimer() {
    RemainingDuration -= engine::Engine::Current().Time().DeltaTime();
    ShowRemaining();
}

void TimerPopupButtonBase::ShowRemaining() {
    // Rounded half to even, as the timer's text always was.
    if (timerCounterTextField)
        timerCounterTextField->text =
            game::TimeHelper::ConvertSecondsToTimerString(static_cast<int>(std::nearbyint(RemainingDuration)));
    if (timerFillImage)
        timerFillImage->fillAmount =
            TargetDuration > 0 ? std::clamp(RemainingDuration / static_cast<float>(TargetDuration), 0.0f, 1.0f) : 0.0f;
    if (RemainingDuration <= 0) OnTimerFinished();
}

void TimerPopupButtonBase::OnTimerFinished() {
    EnableTimer = false;
    TargetDuration = 0;
    StopListening();
    OnTimerFinishedAction.Raise(this);
}

// The chronometer lives on the manager: it must not call a button that is gone.
void TimerPopupButtonBase::OnDestroy() {
    StopListening();
    PopupButtonBase::OnDestroy();
}

void TimerPopupButtonBase::StopListening() {
    if (CurrentChronometer) CurrentChronometer->OnChangeTime.Remove(_timeHandler);
    CurrentChronometer.reset();
    _timeHandler = 0;
}

}  // namespace brenvo_core
