/*
 * Turns button presses on a reward card into claims. SetButtons chooses which buttons show and
 * connects them; a press first passes BeginClaim and then pays with score, claims for free or asks
 * for a video, whose answer returns through an ad reward object to OnAdResult. OnClaimed is the
 * shared success step, which OfferCard and UpgradeCard extend with their own effects. UpdateCard
 * is the redraw after a success or a refusal. An offer or upgrade has to be set first, since
 * prices, names and button types come from it.
 */
#include "popups/CardBase.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/AudioManager.h"
#include "board/GameManager.h"
#include "framework/HapticManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/PublisherEvents.h"
#include "monetization/PublisherExtension.h"
#include "monetization/RemoteKeys.h"
#include "popups/TimeHelper.h"

namespace brenvo_core {
namespace {

void ShowObject(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// Without a score manager the score counts as 0, so only a price of 0 can be paid.
int Score() {
    auto* score = Singleton::Get<ScoreManager>();
    return score ? score->GameScore() : 0;
}

// An empty event name switches the report off.
void SendNamed(const std::string& event, const std::string& name) {
    if (event.empty()) return;
    PublisherEvents::BrenvoEvent(event, BrenvoParams::New().Set("name", name));
}

}  // namespace

// ---- CardBase -----------------------------------------------------------------

game::GameManager* CardBase::GameManager() const { return Singleton::Get<game::GameManager>(); }

// The buttons share one mark per card, so two presses in the same frame, such as price and video
// together, give a single claim. The frame is used up even if the purchase is then refused.
bool CardBase::BeginClaim(const char* what) {
    const std::uint64_t frame = engine::Engine::Current().Time().FrameCount();
    if (frame == _claimFrame) {
        engine::Log::Warning(std::string("Card \"") + gameObject().Name() + "\": second " + what +
                             " in one frame ignored");
        return false;
    }
    _claimFrame = frame;
    return true;
}

void CardBase::PressPrice() {
    if (!BeginClaim("purchase")) return;
    // The score is tested again at the press, because it may have changed since the button was
    // last drawn. A refusal redraws the card, so the button then matches the current score.
    if (!TryPurchase()) {
        engine::Log::Warning("Card \"" + gameObject().Name() + "\": the score cannot pay " + std::to_string(PriceValue()));
        PlayFailFx();
        UpdateCard();
        return;
    }
    PurchaseWithMoney();
}

void CardBase::PressNormal() {
    if (BeginClaim("claim")) PurchaseDirect();
}

void CardBase::Connect(PopupButtonBase* button, std::function<void()> press) {
    if (!button || !button->Button()) return;
    engine::UiButton* control = button->Button();
    // Removes an earlier handler on the same control first. SetButtons can run many times on one
    // card, and without this a single press would call the handler once per run.
    for (auto it = _connections.begin(); it != _connections.end();) {
        if (it->first.Get() == control) {
            control->onClick.Remove(it->second);
            it = _connections.erase(it);
        } else {
            ++it;
        }
    }
    _connections.push_back(
        {control, control->onClick.Add([press = std::move(press)](const void*, const engine::EventArgs&) { press(); })});
}

void CardBase::Disconnect() {
    // A control that no longer exists gives null here and has nothing left to remove.
    for (auto& [control, id] : _connections)
        if (engine::UiButton* c = control.Get()) c->onClick.Remove(id);
    _connections.clear();
}

// Chooses the buttons from the video type and from whether score is accepted. The free normal
// button is a last resort: it shows only when there is neither a video button nor a price button.
// With type None and no score purchase the card offers just the free claim.
void CardBase::SetButtons() {
    _hasButton = false;
    switch (RewardedPopupButtonPurchaseType) {
        case RewardedPopupButtonPurchaseType::Multiple:
            ShowObject(unlockRewardButton.Get(), true);
            ShowObject(rewardedButton.Get(), false);
            // Kept for later: when the video ends, this decides whether it counts towards an
            // unlock or grants the reward outright.
            _isRewardedButtonTypeUnlock = true;
            if (unlockRewardButton) {
                Connect(unlockRewardButton.Get(), [this] { OnRewardedButtonPressed(); });
                unlockRewardButton->ChangeCounter(_currentWatchedRewardedCount, RewardedCountToUnlock());
            }
            _hasButton = true;
            break;
        case RewardedPopupButtonPurchaseType::Single:
            ShowObject(rewardedButton.Get(), true);
            ShowObject(unlockRewardButton.Get(), false);
            _isRewardedButtonTypeUnlock = false;
            Connect(rewardedButton.Get(), [this] { OnRewardedButtonPressed(); });
            _hasButton = true;
            break;
        case RewardedPopupButtonPurchaseType::None:
            ShowObject(rewardedButton.Get(), false);
            ShowObject(unlockRewardButton.Get(), false);
            break;
    }
    ShowObject(normalButton.Get(), false);
    if (CanPurchaseWithMoney()) {
        ShowObject(priceButton.Get(), true);
        Connect(priceButton.Get(), [this] { PressPrice(); });
    } else {
        if (!_hasButton) {
            ShowObject(normalButton.Get(), true);
            Connect(normalButton.Get(), [this] { PressNormal(); });
        }
        ShowObject(priceButton.Get(), false);
    }
}

void CardBase::UpdatePurchaseButton() {
    if (!priceButton) return;
    // TryPurchase is only a test here and charges nothing.
    SetInteractable(priceButton.Get(), TryPurchase());
    const std::string price = std::to_string(PriceValue());
    if (priceButton->PriceTextField())
        priceButton->PriceTextField()->text = price;
    else
        priceButton->ChangeButtonText(price);
}

std::shared_ptr<game::IAdReward> CardBase::MakeAdReward(std::uint64_t request) {
    return std::make_shared<OfferCardAdReward>(*this, request);
}

void CardBase::OnRewardedButtonPressed() {
    if (!BeginClaim("video request")) return;
    game::AdsManager* ads = game::AdsManager::Instance();
    if (ads && ads->IsRewardedVideoAvailable()) {
        // One counter for all cards. It is raised before use, so the first request is 1 and 0 can
        // mean that no video is awaited.
        static std::uint64_t requests = 0;
        // Stored before the video starts, so a result that arrives during the PlayRewardedAd call
        // is already recognised.
        _adRequest = ++requests;
        ads->PlayRewardedAd(MakeAdReward(_adRequest));
        return;
    }
    // No advertisement manager, or no video to show: the reward is granted at
    // once, as the framework's cards do without advertisements.
    if (_isRewardedButtonTypeUnlock)
        OnUnlockRewardedFinished();
    else
        OnRewardedFinished();
}

void CardBase::OnAdResult(std::uint64_t request, bool watched) {
    // Accepts only the newest request of a card that is still active. If request 4 was followed by
    // request 5, a late result for 4 is dropped and 5 still counts.
    if (request == 0 || request != _adRequest || !IsActiveAndEnabled()) {
        engine::Log::Warning("Card \"" + gameObject().Name() + "\": a video result it no longer waits for is ignored");
        return;
    }
    // Cleared before the outcome runs, so a repeated result for the same request is turned away.
    _adRequest = 0;
    if (_isRewardedButtonTypeUnlock) {
        if (watched)
            OnUnlockRewardedFinished();
        else
            OnUnlockRewardFailed();
    } else {
        if (watched)
            OnRewardedFinished();
        else
            OnRewardedFailed();
    }
}

// With 3 videos needed and 1 watched this gives 2; it does not go below 0 when the needed count is
// smaller than the watched one.
int CardBase::GetRemainingAdCount() const { return std::max(0, RewardedCountToUnlock() - _currentWatchedRewardedCount); }

void CardBase::OnUnlockRewardedFinished() {
    PlaySuccessFx("");
    ++_currentWatchedRewardedCount;
    // With 3 videos needed, the first two only move the counter to 1 and 2; the third brings the
    // remainder to 0, starts the count over and makes the claim. If 0 are needed, the first video
    // claims at once.
    if (GetRemainingAdCount() == 0) {
        _currentWatchedRewardedCount = 0;
        OnUnlockRewardedClaimed();
        OnClaimed();
    }
    // Runs after a possible claim, so the button then shows the count starting again from 0.
    if (unlockRewardButton) unlockRewardButton->ChangeCounter(_currentWatchedRewardedCount, RewardedCountToUnlock());
}

void CardBase::OnClaimed() {
    PlaySuccessFx("");
    UpdateCard();
}

void CardBase::OnRewardedFailed() {
    PlayFailFx();
    UpdateCard();
}

void CardBase::OnUnlockRewardFailed() {
    PlayFailFx();
    UpdateCard();
}

void CardBase::PlaySuccessFx(const std::string& targetClipKey) {
    // An empty key means the card's own success clip; if that is empty too, only the haptic plays.
    const std::string& clip = targetClipKey.empty() ? successClipKey : targetClipKey;
    if (!clip.empty())
        if (auto* audio = Singleton::Get<AudioManager>()) audio->PlaySfxAudio(clip);
    if (auto* haptic = Singleton::Get<HapticManager>()) haptic->GiveSuccessHaptic();
}

void CardBase::PlayFailFx() {
    if (auto* haptic = Singleton::Get<HapticManager>()) haptic->GiveFailureHaptic();
}

void OfferCardAdReward::Finish(bool watched) {
    // A second call is ignored, so a video that reports both an end and a closing cannot claim
    // twice.
    if (_done) return;  // one outcome per video
    _done = true;
    // The card can be destroyed while the video plays; the reference then gives null and the
    // result is only logged.
    if (CardBase* card = _myCard.Get())
        card->OnAdResult(_request, watched);
    else
        engine::Log::Warning("A video result arrived for a card that is gone; ignored");
}

std::string UpgradeCardAdReward::GetRewardName() const {
    // Any other card type, or a card without an upgrade, gives an empty name.
    auto* card = dynamic_cast<UpgradeCard*>(_myCard.Get());
    return card && card->MyUpgradeBase() ? card->MyUpgradeBase()->upgradeText : "";
}

// ---- OfferCard ----------------------------------------------------------------

void OfferCard::SetOffer(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    SetCard();
    _currentPopupOffer = std::move(targetPopupOffer);
    // A null offer is stored but not drawn. The getters further down then answer with a price of
    // 0, no videos and no purchase with score.
    if (!_currentPopupOffer) return;
    ChangeOfferImage(_currentPopupOffer->GetOfferSprite());
    ChangeOfferNameText(_currentPopupOffer->GetOfferName());
    // Has to be set before SetButtons below, which reads it to choose the video button.
    RewardedPopupButtonPurchaseType = _currentPopupOffer->GetRewardedPopupPurchaseType();
    if (offerDurationTextField) {
        const int duration = _currentPopupOffer->GetDuration();
        // An offer without a positive duration has no time limit to show, so the field is hidden.
        offerDurationTextField->gameObject().SetActive(duration > 0);
        if (duration > 0) offerDurationTextField->text = game::TimeHelper::ConvertSecondsToTimerString(duration);
    }
    SetButtons();
}

void OfferCard::ChangeOfferImage(const std::string& targetSprite) {
    if (offerImage) offerImage->sprite = targetSprite;
}
void OfferCard::ChangeOfferNameText(const std::string& targetString) {
    if (offerNameTextField) offerNameTextField->text = targetString;
}

bool OfferCard::CanPurchaseWithMoney() const { return _currentPopupOffer && _currentPopupOffer->CanPurchaseWithMoney(); }
int OfferCard::RewardedCountToUnlock() const {
    return _currentPopupOffer ? _currentPopupOffer->GetRewardedCountToUnlock() : 0;
}
// A negative amount from the offer is raised to 0, so a purchase can never add score.
int OfferCard::PriceValue() const { return _currentPopupOffer ? std::max(0, _currentPopupOffer->GetPurchaseMoneyAmount()) : 0; }
bool OfferCard::TryPurchase() const { return Score() >= PriceValue(); }
std::string OfferCard::GetCardName() const {
    return _currentPopupOffer ? _currentPopupOffer->GetOfferName() : CardBase::GetCardName();
}

void OfferCard::PurchaseWithMoney() {
    // Price and name are read before the base call, so the charge and the event describe the offer
    // that was bought even if the claim changes the card's offer.
    const int price = PriceValue();
    const std::string name = GetCardName();
    CardBase::PurchaseWithMoney();
    if (auto* score = Singleton::Get<ScoreManager>()) score->DecreaseScore(price);
    SendNamed(claimedWithMoneyEvent, name);
}

void OfferCard::PurchaseDirect() {
    const std::string name = GetCardName();
    CardBase::PurchaseDirect();
    SendNamed(directClaimedEvent, name);
}

void OfferCard::OnRewardedFinished() {
    const std::string name = GetCardName();
    auto offer = _currentPopupOffer;  // the claim may close the popup and this card with it
    // The order is fixed: the claim with its own action, then the offer's action for a finished
    // video, then the event.
    OnClaimed();
    if (offer)
        if (auto action = offer->OnOfferRewardedFinishedAction()) action();
    SendNamed(rewardedClaimedEvent, name);
}

void OfferCard::OnUnlockRewardedFinished() {
    const std::string name = GetCardName();
    // Holds the offer alive through the base call, which may make the claim and let go of the
    // card's own reference.
    auto offer = _currentPopupOffer;
    CardBase::OnUnlockRewardedFinished();
    SendNamed(unlockClaimedEvent, name);
    // This method runs for each watched video, so with 3 videos needed the action is called three
    // times, not only at the claim.
    if (offer)
        if (auto action = offer->OnOfferUnlockRewardedEndAction()) action();
}

void OfferCard::OnClaimed() {
    // The shared effects and redraw come first, then the offer's own action, then the listeners of
    // the card.
    CardBase::OnClaimed();
    if (_currentPopupOffer)
        if (auto action = _currentPopupOffer->OnOfferClaimedAction()) action();
    OnOfferClaimed.Raise(this);
}

// ---- UpgradeCard ----------------------------------------------------------------

bool UpgradeCard::EnableRewardedButton() {
    // Off unless a remote key is set and says otherwise; EnableNormalButton below starts from on
    // instead.
    const std::string& key = GenericRemoteKeys::EnableRewardedButtonForUpgrades;
    return key.empty() ? false : PublisherExtension::GetRemoteBool(key, false);
}
bool UpgradeCard::EnableNormalButton() {
    const std::string& key = GenericRemoteKeys::EnableNormalButtonForUpgrades;
    return key.empty() ? true : PublisherExtension::GetRemoteBool(key, true);
}

void UpgradeCard::Awake() {
    ShowObject(finishProgressImage.Get(), false);
    ShowObject(highlightImage.Get(), false);
}

void UpgradeCard::OnDestroy() {
    // The handlers hold a plain pointer to this card. They must be removed before it is gone, or a
    // later change of the upgrade's text or image would call into a dead object.
    Unsubscribe();
    CardBase::OnDestroy();
}

void UpgradeCard::Unsubscribe() {
    if (!_myUpgradeBase) return;
    if (_textHandler) _myUpgradeBase->OnUpgradeTextChanged.Remove(_textHandler);
    if (_imageHandler) _myUpgradeBase->OnUpgradeImageChanged.Remove(_imageHandler);
    // 0 stands for no handler, so calling this twice is harmless.
    _textHandler = _imageHandler = 0;
}

std::string UpgradeCard::GetName() const { return _myUpgradeBase ? _myUpgradeBase->upgradeText : ""; }
std::string UpgradeCard::GetSprite() const { return _myUpgradeBase ? _myUpgradeBase->upgradeSprite : ""; }
// The cast drops fractions: 90.8 seconds become 90.
int UpgradeCard::GetDuration() const { return _myUpgradeBase ? static_cast<int>(_myUpgradeBase->UpgradeDuration()) : 0; }
int UpgradeCard::RewardedCountToUnlock() const { return _myUpgradeBase ? _myUpgradeBase->RewardedCountToUnlock() : 0; }
bool UpgradeCard::TryPurchase() const { return Score() >= _currentUpgradePrice; }

std::shared_ptr<game::IAdReward> UpgradeCard::MakeAdReward(std::uint64_t request) {
    return std::make_shared<UpgradeCardAdReward>(*this, request);
}

void UpgradeCard::SetUpgradeCard(UpgradeBase& target) {
    SetCard();
    // Must come before the pointer changes, as the handlers have to be removed from the upgrade
    // they were added to.
    Unsubscribe();
    _myUpgradeBase = &target;
    // Shares ownership when the upgrade is held by a shared_ptr. Otherwise lock gives null, the
    // card keeps only the plain pointer, and the owner must keep the upgrade alive while the card
    // uses it.
    _keepUpgrade = target.weak_from_this().lock();
    // Runs before the handlers are added, so changes made during the set-up do not reach the card
    // one by one; the image and name are drawn explicitly further down.
    target.OnUpgradeInit();
    _interaction = target.PopupButtonInteractionType();
    RewardedPopupButtonPurchaseType = target.RewardedPopupPurchaseType();
    _textHandler = target.OnUpgradeTextChanged.Add([this](const void*, const std::string& t) { ChangeUpgradeNameText(t); });
    _imageHandler = target.OnUpgradeImageChanged.Add([this](const void*, const std::string& s) { ChangeUpgradeImage(s); });
    ChangeUpgradeImage(GetSprite());
    ChangeUpgradeNameText(GetName());
    UpdatePrice();
    CheckUpgradeStatus();
    UpdateFillImage();
    SetButtons();
    UpdatePurchaseButton();
}

void UpgradeCard::ChangeUpgradeNameText(const std::string& targetString) {
    if (upgradeNameTextField) upgradeNameTextField->text = targetString;
    // The level is written along with the name, so a text change from the upgrade also brings the
    // level up to date.
    if (_myUpgradeBase) ChangeLevelText(std::to_string(_myUpgradeBase->CurrentUpgradeLevel()));
}
void UpgradeCard::ChangeUpgradeImage(const std::string& targetSprite) {
    if (upgradeImage) upgradeImage->sprite = targetSprite;
}
void UpgradeCard::ChangeLevelText(const std::string& targetString) {
    if (upgradeLevelTextField) upgradeLevelTextField->text = targetString;
}

void UpgradeCard::UpdatePrice() {
    if (!_myUpgradeBase) return;
    _myUpgradeBase->CalculateCost();
    // In the default rounding mode halves go to the even neighbour: 12.5 becomes 12 and 13.5
    // becomes 14.
    const double cost = std::nearbyint(static_cast<double>(_myUpgradeBase->CurrentCost()));
    // The limits are tested before the cast, because converting a double outside the range of int
    // is undefined. A cost of 3000000000 becomes INT_MAX, and anything below zero becomes 0.
    _currentUpgradePrice = cost >= INT_MAX ? INT_MAX : cost <= 0 ? 0 : static_cast<int>(cost);
    if (upgradePriceTextField) upgradePriceTextField->text = std::to_string(_currentUpgradePrice);
}

// The price button is this card's buy-with-score button.
void UpgradeCard::SetNormalButtonStatus(bool status) {
    // Once the upgrade is finished for score, a rising score must not wake the button again.
    if (!_normalFinished) SetInteractable(priceButton.Get(), status);
}

void UpgradeCard::CheckUpgradeStatus() {
    SetNormalButtonStatus(TryPurchase());
    if (!_myUpgradeBase) return;
    const game::UpgradeSaveData* saved = _myUpgradeBase->GetSave();
    // An upgrade without a save record, or one bought only once, is not marked finished by its
    // level.
    if (!saved || _myUpgradeBase->isSinglePurchase) return;
    // The two limits are separate: score may stop at level 5 while videos go on to 10. The card
    // then loses its price button first and shows the finish mark only at 10.
    if (_myUpgradeBase->CurrentUpgradeLevel() >= _myUpgradeBase->maxLevelForMoney) FinishNormalUpgrade();
    if (saved->upgradeLevel >= _myUpgradeBase->maxReachableLevel) FinishRewardedUpgrade();
}

void UpgradeCard::FinishNormalUpgrade() {
    _normalFinished = true;
    if (priceButton) priceButton->OnFinished();
    DisableHighlight();
}

void UpgradeCard::FinishRewardedUpgrade() {
    // Only the button of the current video type is marked; the other one is hidden by SetButtons.
    if (RewardedPopupButtonPurchaseType == RewardedPopupButtonPurchaseType::Multiple) {
        if (unlockRewardButton) unlockRewardButton->OnFinished();
    } else if (rewardedButton) {
        rewardedButton->OnFinished();
    }
    ShowObject(finishProgressImage.Get(), true);
    ShowObject(upgradeLevelTextField.Get(), false);
    DisableHighlight();
}

void UpgradeCard::UpdateFillImage() {
    if (!fillImage || !_myUpgradeBase) return;
    // The full bar stands for the highest level the player can reach here, so the score limit is
    // used when videos are switched off. At level 3 with a top of 10 the bar is at 0.3; a top of 0
    // shows it full.
    const int top = EnableRewardedButton() ? _myUpgradeBase->maxReachableLevel : _myUpgradeBase->maxLevelForMoney;
    fillImage->fillAmount =
        top > 0 ? std::clamp(static_cast<float>(_myUpgradeBase->CurrentUpgradeLevel()) / static_cast<float>(top), 0.0f, 1.0f)
                : 1.0f;
}

void UpgradeCard::ChangeDurationText() {
    if (durationTextField) durationTextField->text = game::TimeHelper::ConvertSecondsToTimerString(GetDuration());
}

void UpgradeCard::SetButtons() {
    CardBase::SetButtons();
    // Overrides the base choice, which may have shown a price or free button. Has to follow the
    // base call for that reason.
    if (_myUpgradeBase && _myUpgradeBase->purchaseByOnlyRewarded) {
        ShowObject(normalButton.Get(), false);
        ShowObject(priceButton.Get(), false);
        ShowObject(rewardedButton.Get(), RewardedPopupButtonPurchaseType == RewardedPopupButtonPurchaseType::Single);
        ShowObject(unlockRewardButton.Get(), RewardedPopupButtonPurchaseType == RewardedPopupButtonPurchaseType::Multiple);
    }
    if (_interaction == PopupButtonInteractionType::WithTimer) {
        // SetButtons can run again on the same card, and a second pair of handlers would make each
        // timer event act twice.
        if (timerButton && !_timerStarted) {
            _timerFinished = timerButton->OnTimerFinishedAction.Add([this](const void*, const engine::EventArgs&) { OnTimerFinished(); });
            _timerStarted = timerButton->OnTimerStartedAction.Add([this](const void*, const engine::EventArgs&) { OnTimerStarted(); });
        }
        // Hidden until the timer runs; OnTimerStarted then shows it in place of the other buttons.
        ShowObject(timerButton.Get(), false);
        ShowObject(sliderRootImage.Get(), false);
        ShowObject(durationTextField.Get(), true);
        ChangeDurationText();
    } else {
        ShowObject(timerButton.Get(), false);
        ShowObject(sliderRootImage.Get(), true);
        ShowObject(durationTextField.Get(), false);
    }
}

void UpgradeCard::EnableHighlight() { ShowObject(highlightImage.Get(), true); }
void UpgradeCard::DisableHighlight() { ShowObject(highlightImage.Get(), false); }

// Buying with score: refused at the last level (no charge), else the price
// is taken first, so the saved score already lacks it.
void UpgradeCard::PurchaseWithMoney() {
    UpgradeBase* u = _myUpgradeBase;
    // Both limits are checked, as the level allowed for score may be set higher than the level
    // that can be reached at all.
    if (!u || u->UpgradeLevelContainer() >= u->maxLevelForMoney || u->UpgradeLevelContainer() >= u->maxReachableLevel) {
        engine::Log::Warning("Upgrade card \"" + GetName() + "\": no level left to buy with score");
        PlayFailFx();
        UpdateCard();
        return;
    }
    // Also has to come before the claim because the claim raises the level and redraws the card,
    // which replaces _currentUpgradePrice with the price of the next level.
    if (auto* score = Singleton::Get<ScoreManager>()) score->DecreaseScore(_currentUpgradePrice);
    OnNormalButtonPressed();
}

void UpgradeCard::OnNormalButtonPressed() {
    // The claim comes first, so the event reports the level after the upgrade.
    OnClaimed();
    SendUpgradeEvent(GenericEventKeys::OnUpgradePurchasedWithMoney, false);
}

void UpgradeCard::OnRewardedFinished() {
    CardBase::OnRewardedFinished();
    SendUpgradeEvent(GenericEventKeys::OnUpgradePurchasedWithRewarded, false);
}

void UpgradeCard::OnUnlockRewardedFinished() {
    CardBase::OnUnlockRewardedFinished();
    SendUpgradeEvent(GenericEventKeys::OnUpgradeUnlockRewarded, true);
}

void UpgradeCard::SendUpgradeEvent(const std::string& event, bool withRemaining) {
    if (event.empty() || !_myUpgradeBase) return;
    // The level and name are read at sending time, so callers send this after the claim.
    BrenvoParams params = BrenvoParams::New();
    params.Set("new_upgrade_level", _myUpgradeBase->CurrentUpgradeLevel());
    params.Set("upgrade_name", GetName());
    if (withRemaining) params.Set("remaining_count", GetRemainingAdCount());
    PublisherEvents::BrenvoEvent(event, params);
}

void UpgradeCard::OnClaimed() {
    // The base call already redraws the card, but with the old level; the redraw at the end shows
    // the new one.
    CardBase::OnClaimed();
    DisableHighlight();
    if (_myUpgradeBase) _myUpgradeBase->OnUpgraded();
    // Saved after OnUpgraded, so the new level is in the record together with the score already
    // taken.
    if (game::GameManager* gm = GameManager()) gm->SaveGame();
    OnClaimAction.Raise(this);
    if (_interaction == PopupButtonInteractionType::WithTimer)
        StartTimer();
    else
        UpdateCard();
}

void UpgradeCard::StartTimer() {
    // The buttons are not switched here but in the handlers for the timer's start and end. Without
    // a timer button no timer runs.
    if (timerButton) timerButton->StartTimer(GetDuration());
}

void UpgradeCard::OnTimerStarted() {
    ShowObject(normalButton.Get(), false);
    ShowObject(priceButton.Get(), false);
    ShowObject(rewardedButton.Get(), false);
    ShowObject(unlockRewardButton.Get(), false);
    ShowObject(timerButton.Get(), true);
}

void UpgradeCard::OnTimerFinished() {
    // An upgrade sold only for videos must not get its price button back when the timer ends.
    const bool onlyRewarded = _myUpgradeBase && _myUpgradeBase->purchaseByOnlyRewarded;
    if (EnableNormalButton() && !onlyRewarded) ShowObject(priceButton.Get(), true);
    if (RewardedPopupButtonPurchaseType == RewardedPopupButtonPurchaseType::Single) {
        if (EnableRewardedButton() || onlyRewarded) ShowObject(rewardedButton.Get(), true);
    } else if (EnableRewardedButton()) {
        ShowObject(unlockRewardButton.Get(), true);
    }
    ShowObject(timerButton.Get(), false);
    // A timed upgrade ends with its timer. It is reverted before UpdateCard, so the price, level
    // checks and fill are worked out from the reverted state.
    if (_myUpgradeBase) _myUpgradeBase->RevertUpgrade();
    UpdateCard();
}

void UpgradeCard::UpdateCard() {
    CardBase::UpdateCard();
    // The price has to be fresh before the next two calls, which compare the score with it.
    // CheckUpgradeStatus follows UpdatePurchaseButton, so the finished look of a button is applied
    // last.
    UpdatePrice();
    UpdatePurchaseButton();
    CheckUpgradeStatus();
    UpdateFillImage();
}

void UpgradeCard::PlayFailureFx(const std::string& targetClipKey) {
    // Unlike PlaySuccessFx there is no fallback clip: an empty key gives the haptic alone.
    if (!targetClipKey.empty())
        if (auto* audio = Singleton::Get<AudioManager>()) audio->PlaySfxAudio(targetClipKey);
    PlayFailFx();
}

}  // namespace brenvo_core
