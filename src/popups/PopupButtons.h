#pragma once
// The buttons of popups and cards: a control with a label that can be
// finished (no longer clickable, but keeping its normal look), a price button,
// a rewarded-advertisement button, an unlock button counting videos, and a
// timer button that counts a duration down.
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace brenvo_core {

class PopupButtonBase : public engine::Component {
public:
    engine::Ref<engine::UiButton> button;  // the clickable control (this object's when unset)
    engine::Ref<engine::UiText> buttonText;
    std::vector<engine::Ref<engine::GameObject>> openOnFinished;
    std::vector<engine::Ref<engine::GameObject>> closeOnFinished;

    engine::UiButton* Button() const { return button.Get(); }
    engine::UiText* ButtonText() const { return buttonText.Get(); }
    engine::Color DefaultDisableColor() const { return _defaultDisableColor; }
    // Who the press goes to (a card connects itself here); replaced, not added.
    void SetOnPressed(std::function<void()> handler) { _onPressed = std::move(handler); }
    bool Finished() const { return _finished; }

    void Awake() override;
    void OnDestroy() override;
    virtual void ChangeButtonText(const std::string& text);
    virtual void OnButtonPressed();
    virtual void OnFinished();
    virtual void OnFinishedRevert();
    void SetDisableColor(bool sustainColor);
    void SetInteractable(bool interactable);
    void Show(bool shown) { gameObject().SetActive(shown); }

private:
    engine::Color _defaultDisableColor;
    engine::HandlerId _clickHandler = 0;
    std::function<void()> _onPressed;
    bool _finished = false;
};

class DefaultPopupButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiImage> image;
    void SetImage(bool status) {
        if (image) image->SetEnabled(status);
    }
};

class PricePopupButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiText> priceTextField;
    engine::UiText* PriceTextField() const { return priceTextField.Get(); }
};

class RewardedButtonBase : public PopupButtonBase {};

class UnlockRewardButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiText> counterTextField;
    // "1/3"
    void ChangeCounter(int currentCount, int maxCount);
    virtual void OnLocked() {}
    virtual void OnUnlocked() {}
};

class TimerPopupButtonBase : public PopupButtonBase {
public:
    engine::Ref<engine::UiImage> timerFillImage;
    engine::Ref<engine::UiText> timerCounterTextField;
    int TargetDuration = 0;
    int StartTime = 0;
    float RemainingDuration = 0;
    std::function<void()> OnTimerStartedAction;
    std::function<void()> OnTimerFinishedAction;

    bool EnableTimer() const { return _enableTimer; }
    engine::UiImage* TimerFillImage() const { return timerFillImage.Get(); }
    engine::UiText* TimerCounterTextField() const { return timerCounterTextField.Get(); }

    // Counts down with the frames while the timer runs.
    void Update() override;
    virtual void CountTimer(float deltaTime);
    virtual void OnTimerFinished();
    virtual void StartTimer(int duration);
    void OnFinished() override;

private:
    void ShowRemaining();
    bool _enableTimer = false;
};

class DefaultTimerButton : public TimerPopupButtonBase {};

}  // namespace brenvo_core
