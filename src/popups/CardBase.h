#pragma once
// Cards sell one thing with up to four buttons: buy with score (price), take
// for free (normal), watch one rewarded video (rewarded) or several to unlock
// (unlock). The offer card shows an IPopupOffer, the upgrade card an upgrade.
//
// Rewarded buttons ask the advertisement manager for a video on behalf of the
// card (OfferCardAdReward / UpgradeCardAdReward); without a manager or a video
// to show, the reward is granted at once. Every press is guarded: a second claim in the
// same frame is ignored, a purchase the score cannot pay is refused, and a
// video's result counts once, and only for the card's latest request while
// the card is still shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/IAdReward.h"
#include "popups/IPopupOffer.h"
#include "popups/PopupButtons.h"
#include "popups/TimerPopupButtonBase.h"
#include "board/UpgradeBase.h"

namespace game {
class GameManager;
}

namespace brenvo_core {

class CardBase : public engine::Component {
public:
    engine::Ref<RewardedButtonBase> rewardedButton;
    engine::Ref<UnlockRewardButton> unlockRewardButton;
    engine::Ref<PricePopupButton> priceButton;
    engine::Ref<DefaultPopupButton> normalButton;
    // Played with the success vibration on every success (empty: no clip).
    std::string successClipKey;

    brenvo_core::RewardedPopupButtonPurchaseType RewardedPopupButtonPurchaseType =
        brenvo_core::RewardedPopupButtonPurchaseType::Single;
    bool IsRewardedButtonTypeUnlock() const { return _isRewardedButtonTypeUnlock; }
    int CurrentWatchedRewardedCount() const { return _currentWatchedRewardedCount; }

    game::GameManager* GameManager() const;
    RewardedButtonBase* RewardedButton() const { return rewardedButton.Get(); }
    UnlockRewardButton* UnlockRewardButtonOf() const { return unlockRewardButton.Get(); }
    PricePopupButton* PriceButton() const { return priceButton.Get(); }
    DefaultPopupButton* NormalButton() const { return normalButton.Get(); }

    virtual bool CanPurchaseWithMoney() const { return true; }
    virtual int RewardedCountToUnlock() const { return 0; }
    virtual int PriceValue() const { return 0; }
    virtual void SetCard() {}
    virtual void SetButtons();
    virtual void UpdateCard() {}
    virtual std::string GetCardName() const { return gameObject().Name(); }
    virtual void PurchaseWithMoney() { OnClaimed(); }
    virtual void PurchaseDirect() { OnClaimed(); }
    virtual void OnRewardedButtonPressed();
    virtual void OnUnlockRewardedFinished();
    virtual void OnUnlockRewardedClaimed() {}
    virtual void OnUnlockRewardFailed();
    virtual void OnRewardedFinished() { OnClaimed(); }
    virtual void OnClaimed();
    virtual void OnRewardedFailed();
    virtual bool TryPurchase() const { return false; }
    virtual int GetRemainingAdCount() const;
    virtual void PlaySuccessFx(const std::string& targetClipKey);
    virtual void PlayFailFx();
    void UpdatePurchaseButton();

    // The outcome of a video asked for by this card (the reward objects call it).
    void OnAdResult(std::uint64_t request, bool watched);

    void OnDestroy() override { Disconnect(); }

protected:
    // Makes a press of the button run `press` (instead of what it ran before).
    void Connect(PopupButtonBase* button, std::function<void()> press);
    void Disconnect();
    static void SetInteractable(PopupButtonBase* button, bool interactable) {
        if (button && button->Button()) button->Button()->interactable = interactable;
    }
    // The advertisement reward for this card's videos.
    virtual std::shared_ptr<game::IAdReward> MakeAdReward(std::uint64_t request);
    // False (with a warning) for a second claim in one frame.
    bool BeginClaim(const char* what);
    // The button presses, through the guards.
    void PressPrice();
    void PressNormal();

    bool _hasButton = false;
    int _currentWatchedRewardedCount = 0;
    bool _isRewardedButtonTypeUnlock = false;

private:
    std::vector<std::pair<engine::Ref<engine::UiButton>, engine::HandlerId>> _connections;
    std::uint64_t _claimFrame = ~0ull;
    std::uint64_t _adRequest = 0;  // the latest video asked for; 0 when none waits
};

class OfferCard : public CardBase {
public:
    engine::Ref<engine::UiImage> offerImage;
    engine::Ref<engine::UiText> offerNameTextField;
    engine::Ref<engine::UiText> offerDurationTextField;
    engine::Event<> OnOfferClaimed;
    // The analytics events of its claims (a mini offer popup names its own).
    std::string claimedWithMoneyEvent = GenericEventKeys::OnSpecialOfferClaimedWithMoney;
    std::string directClaimedEvent = GenericEventKeys::OnSpecialOfferDirectClaimed;
    std::string rewardedClaimedEvent = GenericEventKeys::OnSpecialOfferRewardedClaimed;
    std::string unlockClaimedEvent = GenericEventKeys::OnSpecialOfferUnlockClaimed;
    IPopupOffer* CurrentPopupOffer() const { return _currentPopupOffer.get(); }

    void SetOffer(std::shared_ptr<IPopupOffer> targetPopupOffer);
    void ChangeOfferImage(const std::string& targetSprite);
    void ChangeOfferNameText(const std::string& targetString);

    bool CanPurchaseWithMoney() const override;
    int RewardedCountToUnlock() const override;
    int PriceValue() const override;
    bool TryPurchase() const override;
    std::string GetCardName() const override;
    void PurchaseWithMoney() override;
    void PurchaseDirect() override;
    void OnRewardedFinished() override;
    void OnUnlockRewardedFinished() override;
    void OnClaimed() override;

private:
    std::shared_ptr<IPopupOffer> _currentPopupOffer;
};

class UpgradeCard : public CardBase {
public:
    engine::Ref<DefaultTimerButton> timerButton;
    engine::Ref<engine::UiImage> upgradeImage, finishProgressImage, fillImage, highlightImage, sliderRootImage;
    engine::Ref<engine::UiText> upgradeNameTextField, upgradeLevelTextField, upgradePriceTextField, durationTextField;
    engine::Event<> OnClaimAction;

    int CurrentUpgradePrice() const { return _currentUpgradePrice; }
    UpgradeBase* MyUpgradeBase() const { return _myUpgradeBase; }
    brenvo_core::PopupButtonInteractionType PopupButtonInteractionType() const { return _interaction; }
    engine::GameObject* BadgeTargetTransform() const { return _badgeTargetTransform.Get(); }
    void SetBadgeTargetTransform(engine::GameObject* target) { _badgeTargetTransform = target; }
    static bool EnableRewardedButton();
    static bool EnableNormalButton();

    void Awake() override;
    void OnDestroy() override;
    bool NormalUpgradeFinished() const { return _normalFinished; }
    virtual std::string GetName() const;
    virtual std::string GetSprite() const;
    virtual int GetDuration() const;

    void SetUpgradeCard(UpgradeBase& targetUpgradeBase);
    void UpdatePrice();
    void CheckUpgradeStatus();
    void UpdateFillImage();
    void ChangeDurationText();
    void ChangeUpgradeNameText(const std::string& targetString);
    void ChangeUpgradeImage(const std::string& targetSprite);
    void ChangeLevelText(const std::string& targetString);
    void SetNormalButtonStatus(bool status);
    void EnableHighlight();
    void DisableHighlight();
    void FinishNormalUpgrade();
    void FinishRewardedUpgrade();
    void OnNormalButtonPressed();
    void OnTimerStarted();
    void OnTimerFinished();
    void StartTimer();
    void PlayFailureFx(const std::string& targetClipKey);

    bool CanPurchaseWithMoney() const override { return true; }
    int RewardedCountToUnlock() const override;
    int PriceValue() const override { return _currentUpgradePrice; }
    bool TryPurchase() const override;
    void SetButtons() override;
    void UpdateCard() override;
    void PurchaseWithMoney() override;
    void OnRewardedFinished() override;
    void OnUnlockRewardedFinished() override;
    void OnClaimed() override;

protected:
    std::shared_ptr<game::IAdReward> MakeAdReward(std::uint64_t request) override;

private:
    void Unsubscribe();
    void SendUpgradeEvent(const std::string& event, bool withRemaining);
    UpgradeBase* _myUpgradeBase = nullptr;
    std::shared_ptr<UpgradeBase> _keepUpgrade;  // the working copy outlives the card
    bool _normalFinished = false;
    engine::HandlerId _timerStarted = 0, _timerFinished = 0;
    engine::HandlerId _textHandler = 0, _imageHandler = 0;
    int _currentUpgradePrice = 0;
    brenvo_core::PopupButtonInteractionType _interaction = brenvo_core::PopupButtonInteractionType::Direct;
    engine::Ref<engine::GameObject> _badgeTargetTransform;
};

// Tags cooldown cards.
class CooldownCard : public engine::Component {};

// Route a rewarded video's outcome to the card that asked for it.
class OfferCardAdReward : public game::IAdReward {
public:
    OfferCardAdReward(CardBase& card, std::uint64_t request) : _myCard(&card), _request(request) {}
    void OnReward() override { Finish(true); }
    void OnRewardFailed() override { Finish(false); }
    void OnRewardSkipped() override { Finish(false); }
    std::string GetRewardName() const override { return _myCard ? _myCard->GetCardName() : ""; }
    float GetRewardAmount() const override { return 0; }

protected:
    void Finish(bool watched);
    engine::Ref<CardBase> _myCard;
    std::uint64_t _request;
    bool _done = false;
};

class UpgradeCardAdReward : public OfferCardAdReward {
public:
    UpgradeCardAdReward(UpgradeCard& card, std::uint64_t request) : OfferCardAdReward(card, request) {}
    std::string GetRewardName() const override;
};

}  // namespace brenvo_core
