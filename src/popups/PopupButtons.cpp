/*
 * Passes clicks to a stored callback, keeps a button's finished state, and runs a countdown on
 * timer buttons. StartTimer sets the duration, Update takes the frame time off it, and
 * ShowRemaining writes the label and fill until OnTimerFinished ends the count.
 */
#include "popups/PopupButtons.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "popups/TimeHelper.h"

namespace brenvo_core {

void PopupButtonBase::Awake() {
    // Falls back to a button on the same object. With neither, no click handler is added, and the
    // other methods skip the missing control.
    if (!button) button = GetComponent<engine::UiButton>();
    if (!button) return;
    _defaultDisableColor = button->disabledColor;
    _clickHandler = button->onClick.Add([this](const void*, const engine::EventArgs&) { OnButtonPressed(); });
}

void PopupButtonBase::OnDestroy() {
    if (button && _clickHandler) button->onClick.Remove(_clickHandler);
}

void PopupButtonBase::ChangeButtonText(const std::string& text) {
    if (buttonText) buttonText->text = text;
}

void PopupButtonBase::OnButtonPressed() {
    if (_onPressed) _onPressed();
}

void PopupButtonBase::SetDisableColor(bool sustainColor) {
    if (button) button->disabledColor = sustainColor ? engine::Color(1, 1, 1, 1) : _defaultDisableColor;
}

void PopupButtonBase::SetInteractable(bool interactable) {
    if (button) button->interactable = interactable;
}

void PopupButtonBase::OnFinished() {
    _finished = true;
    SetInteractable(false);
    SetDisableColor(true);
    for (auto& o : openOnFinished)
        if (o) o->SetActive(true);
    for (auto& o : closeOnFinished)
        if (o) o->SetActive(false);
}

void PopupButtonBase::OnFinishedRevert() {
    _finished = false;
    SetInteractable(true);
    SetDisableColor(false);
    for (auto& o : openOnFinished)
        if (o) o->SetActive(false);
    for (auto& o : closeOnFinished)
        if (o) o->SetActive(true);
}

void UnlockRewardButton::ChangeCounter(int currentCount, int maxCount) {
    if (counterTextField) counterTextField->text = std::to_string(currentCount) + "/" + std::to_string(maxCount);
}

void TimerPopupButtonBase::StartTimer(int duration) {
    TargetDuration = std::max(0, duration);
    RemainingDuration = static_cast<float>(TargetDuration);
    StartTime = static_cast<int>(engine::Engine::Current().Time().GameTime());
    _enableTimer = true;
    if (OnTimerStartedAction) OnTimerStartedAction();
    ShowRemaining();
    // A zero or negative duration finishes within this call, after the started callback, without
    // waiting for an Update.
    if (TargetDuration == 0) OnTimerFinished();
}

void TimerPopupButtonBase::Update() {
    if (_enableTimer) CountTimer(engine::Engine::Current().Time().DeltaTime());
}

void TimerPopupButtonBase::CountTimer(float deltaTime) {
    RemainingDuration -= deltaTime;
    // Shown before finishing, so the label already reads zero when the finished callback runs.
    ShowRemaining();
    if (RemainingDuration <= 0) OnTimerFinished();
}

void TimerPopupButtonBase::ShowRemaining() {
    // Rounds to the nearest second, so 0.4 seconds left already shows as zero while the timer
    // still runs. The last frame can pass zero, hence the lower limit.
    if (timerCounterTextField)
        timerCounterTextField->text =
            game::TimeHelper::ConvertSecondsToTimerString(static_cast<int>(std::nearbyint(std::max(0.0f, RemainingDuration))));
    if (timerFillImage)
        timerFillImage->fillAmount =
            TargetDuration > 0 ? std::clamp(RemainingDuration / static_cast<float>(TargetDuration), 0.0f, 1.0f) : 0.0f;
}

void TimerPopupButtonBase::OnTimerFinished() {
    // The state is cleared before the callback, so that a callback may call StartTimer again
    // without its new timer being switched off here.
    _enableTimer = false;
    TargetDuration = 0;
    if (OnTimerFinishedAction) OnTimerFinishedAction();
}

void TimerPopupButtonBase::OnFinished() {
    PopupButtonBase::OnFinished();
    // Stops the countdown without calling OnTimerFinishedAction. OnFinishedRevert does not resume
    // it; that takes a new StartTimer.
    _enableTimer = false;
}

}  // namespace brenvo_core
