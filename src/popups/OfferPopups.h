#pragma once
// Popups that sell one offer: the centred offer popup (a card inside), the
// mini offer popup (its own card) and the cooldown popup counting a running
// timer down. They follow the score while open, so the price button turns on
// as soon as the score reaches the price.
#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Template.h"
#include "popups/CardBase.h"
#include "framework/Chronometer.h"
#include "framework/PopupBase.h"

namespace brenvo_core {

class OfferPopupBase : public PopupBase {
public:
    engine::Ref<engine::GameObject> spawnRoot;  // parent of the card
    engine::Template offerCardPrefab;           // root carries an OfferCard
    engine::Ref<engine::UiText> titleTextField, titleTextFieldShadow;

    IPopupOffer* CurrentPopupOffer() const { return _currentPopupOffer.get(); }
    OfferCard* CurrentCard() const { return _currentCard.Get(); }

    virtual void SetUpgrade(std::shared_ptr<IPopupOffer> targetPopupOffer);
    void ChangeTitle(const std::string& newTitle);
    void UpdateUpgradeCards(const void* sender, const engine::EventArgs& e);
    void OnPopupClosed() override;
    void OnCloseButtonClicked() override;

private:
    void Unsubscribe();
    std::shared_ptr<IPopupOffer> _currentPopupOffer;
    engine::Ref<OfferCard> _currentCard;
    engine::HandlerId _up = 0, _down = 0, _claim = 0;
};

class SpecialOfferPopup : public OfferPopupBase {};

// Its own card: the same buttons and rules as OfferCard (an OfferCard on the
// popup's object drives its buttons), with the mini offer's event names.
class MiniOfferPopup : public PopupBase {
public:
    engine::Ref<RewardedButtonBase> rewardedButton;
    engine::Ref<UnlockRewardButton> unlockRewardButton;
    engine::Ref<PricePopupButton> priceButton;
    engine::Ref<DefaultPopupButton> normalButton;
    engine::Ref<engine::UiImage> offerImage;
    engine::Ref<engine::UiText> offerNameTextField, offerDurationTextField, priceTextField;
    engine::Event<> OnOfferClaimed;

    void Awake() override;
    OfferCard* Card() const { return _card.Get(); }
    bool IsRewardedButtonTypeUnlock() const { return _card && _card->IsRewardedButtonTypeUnlock(); }
    IPopupOffer* CurrentPopupOffer() const { return _card ? _card->CurrentPopupOffer() : nullptr; }

    virtual void SetOffer(std::shared_ptr<IPopupOffer> targetPopupOffer);
    void UpdatePurchaseButton() {
        if (_card) _card->UpdatePurchaseButton();
    }
    void OnPopupClosed() override;
    void OnCloseButtonClicked() override;

private:
    void Unsubscribe();
    engine::Ref<OfferCard> _card;
    engine::HandlerId _up = 0, _down = 0, _claim = 0;
};

class ICooldownTarget {
public:
    virtual ~ICooldownTarget() = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetSprite() const = 0;
    virtual int GetDuration() const = 0;
};

class CooldownPopupBase : public PopupBase {
public:
    engine::Ref<engine::UiText> counterTextField, cooldownName;
    engine::Ref<engine::UiImage> cooldownImage;
    engine::AnimationCurve closeCurveX = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::AnimationCurve closeCurveY = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::AnimationCurve closeCurveZ = engine::AnimationCurve::Linear(0, 1, 1, 0);

    ICooldownTarget* CurrentCooldownTarget() const { return _currentCooldownTarget.get(); }
    game::Chronometer* CurrentChronometer() const { return _currentChronometer.get(); }
    // Follows the chronometer that counts the cooldown: its ticks move the
    // counter and its end closes the popup, so pausing it holds both.
    void SetCard(std::shared_ptr<ICooldownTarget> target, std::shared_ptr<game::Chronometer> chronometer);
    void ChangeCounterText(float elapsed);
    void OnCounterStart() {}
    void OnCounterEnd();
    void OnPopupClosed() override;
    void OnDestroy() override;
    engine::Routine EndRoutine();

private:
    void Unsubscribe();
    std::shared_ptr<ICooldownTarget> _currentCooldownTarget;
    std::shared_ptr<game::Chronometer> _currentChronometer;
    engine::HandlerId _changeHandler = 0, _startHandler = 0, _endHandler = 0;
};

}  // namespace brenvo_core
