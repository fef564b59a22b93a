/*
 * Fills, refreshes and closes the offer, mini offer and cooldown popups. A setter drops the
 * handlers tied to the previous content before it subscribes to the new one, and closing drops
 * them again. In the two offer popups a score change refreshes the card's purchase button, a claim
 * raised by the card closes the popup, and the close button runs the offer's decline callback
 * after the base handling. The cooldown popup listens to a chronometer instead, and shrinks its
 * body before it closes.
 */
#include "popups/OfferPopups.h"

#include <algorithm>

#include "engine/Engine.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "monetization/AnalyticsKeys.h"
#include "popups/TimeHelper.h"

namespace brenvo_core {
namespace {

// Follows the score while a popup is open.
void FollowScore(engine::HandlerId& up, engine::HandlerId& down, std::function<void()> update) {
    auto* score = Singleton::Get<ScoreManager>();
    // Without a score manager both ids keep the zero they were given by StopFollowing, so a later
    // stop has nothing to remove.
    if (!score) return;
    // Each handler holds its own copy of update, so the caller may pass a temporary.
    up = score->OnScoreIncreased.Add([update](const void*, const engine::EventArgs&) { update(); });
    down = score->OnScoreDecreased.Add([update](const void*, const engine::EventArgs&) { update(); });
}

// Clears the ids even when the manager is gone, so a second call removes nothing. Setting new
// content after a close relies on that.
void StopFollowing(engine::HandlerId& up, engine::HandlerId& down) {
    if (auto* score = Singleton::Get<ScoreManager>()) {
        if (up) score->OnScoreIncreased.Remove(up);
        if (down) score->OnScoreDecreased.Remove(down);
    }
    up = down = 0;
}

}  // namespace

// ---- The centred offer popup ------------------------------------------------

void OfferPopupBase::SetUpgrade(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    // Must come before the card is replaced: the claim id belongs to the old card's event.
    Unsubscribe();
    // Setting a second offer on an open popup would otherwise leave two cards under the same
    // parent.
    if (OfferCard* old = _currentCard.Get()) engine::Destroy(old->gameObject());
    _currentPopupOffer = std::move(targetPopupOffer);
    engine::Transform* parent = spawnRoot ? &spawnRoot->transform() : &transform();
    OfferCard* card = scene().InstantiateAs<OfferCard>(offerCardPrefab, {0, 0, 0}, engine::Quat(1, 0, 0, 0), parent);
    // The offer is already stored here, so the close button still runs its decline callback even
    // when no card could be made.
    if (!card) return;
    _currentCard = card;
    // Closing goes through Unsubscribe, so this handler removes itself while the card's event is
    // still being raised.
    _claim = card->OnOfferClaimed.Add([this](const void*, const engine::EventArgs&) { OnPopupClosed(); });
    // The offer goes in before the button is refreshed, and the card is activated last, once both
    // are done.
    card->SetOffer(_currentPopupOffer);
    card->UpdatePurchaseButton();
    card->gameObject().SetActive(true);
    FollowScore(_up, _down, [this] { UpdateUpgradeCards(this, {}); });
}

void OfferPopupBase::ChangeTitle(const std::string& newTitle) {
    if (titleTextField) titleTextField->text = newTitle;
    if (titleTextFieldShadow) titleTextFieldShadow->text = newTitle;
}

void OfferPopupBase::UpdateUpgradeCards(const void*, const engine::EventArgs&) {
    if (OfferCard* card = _currentCard.Get()) card->UpdatePurchaseButton();
}

// Works on whatever _currentCard refers to now, so call it before pointing that at another card.
void OfferPopupBase::Unsubscribe() {
    StopFollowing(_up, _down);
    if (OfferCard* card = _currentCard.Get())
        if (_claim) card->OnOfferClaimed.Remove(_claim);
    _claim = 0;
}

void OfferPopupBase::OnPopupClosed() {
    Unsubscribe();
    PopupBase::OnPopupClosed();
}

void OfferPopupBase::OnCloseButtonClicked() {
    // The local shared_ptr keeps the offer alive through the base close, and no member is read
    // after that call, so the decline callback can run even if closing releases the popup.
    auto offer = _currentPopupOffer;
    PopupBase::OnCloseButtonClicked();
    if (offer)
        if (auto declined = offer->OnOfferDeclinedAction()) declined();
}

// ---- The mini offer popup -----------------------------------------------------

void MiniOfferPopup::Awake() {
    // The card is created in code, so it has no references of its own and takes the popup's. Until
    // this has run _card is null and SetOffer returns without doing anything.
    OfferCard& card = gameObject().AddComponent<OfferCard>();
    card.rewardedButton = rewardedButton;
    card.unlockRewardButton = unlockRewardButton;
    card.priceButton = priceButton;
    card.normalButton = normalButton;
    card.offerImage = offerImage;
    card.offerNameTextField = offerNameTextField;
    card.offerDurationTextField = offerDurationTextField;
    card.claimedWithMoneyEvent = GenericEventKeys::MiniOfferClaimedWithMoney;
    card.directClaimedEvent = GenericEventKeys::MiniOfferDirectClaimed;
    card.rewardedClaimedEvent = GenericEventKeys::MiniOfferRewardedClaimed;
    card.unlockClaimedEvent = GenericEventKeys::MiniOfferRewardedUnlockClaimed;
    _card = &card;
}

void MiniOfferPopup::SetOffer(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    OfferCard* card = _card.Get();
    if (!card) return;
    Unsubscribe();
    // Listeners of the popup's own event are told first, while the popup is still open; closing
    // comes after.
    _claim = card->OnOfferClaimed.Add([this](const void*, const engine::EventArgs&) {
        OnOfferClaimed.Raise(this);
        OnPopupClosed();
    });
    card->SetOffer(std::move(targetPopupOffer));
    card->UpdatePurchaseButton();
    // Read after SetOffer so that it is the new offer's price. It is written once: later score
    // changes refresh the button, not this text.
    if (priceTextField) priceTextField->text = std::to_string(card->PriceValue());
    FollowScore(_up, _down, [this] { UpdatePurchaseButton(); });
}

void MiniOfferPopup::Unsubscribe() {
    StopFollowing(_up, _down);
    if (OfferCard* card = _card.Get())
        if (_claim) card->OnOfferClaimed.Remove(_claim);
    _claim = 0;
}

void MiniOfferPopup::OnPopupClosed() {
    Unsubscribe();
    PopupBase::OnPopupClosed();
}

void MiniOfferPopup::OnCloseButtonClicked() {
    // The offer is reached through the card as a raw pointer, so its callback is copied out before
    // the close, after which the card may no longer lead to it.
    std::function<void()> declined;
    if (IPopupOffer* offer = CurrentPopupOffer()) declined = offer->OnOfferDeclinedAction();
    PopupBase::OnCloseButtonClicked();
    if (declined) declined();
}

// ---- The cooldown popup ---------------------------------------------------------

void CooldownPopupBase::SetCard(std::shared_ptr<ICooldownTarget> target, std::shared_ptr<game::Chronometer> chronometer) {
    // The handler ids belong to the old chronometer, so they are removed before the pointer is
    // replaced.
    Unsubscribe();
    _currentCooldownTarget = std::move(target);
    _currentChronometer = std::move(chronometer);
    // With no target nothing is subscribed, and the name, image and counter keep what they showed.
    if (!_currentCooldownTarget) return;
    if (game::Chronometer* clock = _currentChronometer.get()) {
        // These handlers capture the popup, which is why both closing and destruction unsubscribe
        // them.
        _changeHandler = clock->OnChangeTime.Add([this](const void*, const float& elapsed) { ChangeCounterText(elapsed); });
        _endHandler = clock->OnTickingEnd.Add([this](const void*, const engine::EventArgs&) { OnCounterEnd(); });
        _startHandler = clock->OnTickingStart.Add([this](const void*, const engine::EventArgs&) { OnCounterStart(); });
    }
    if (cooldownName) cooldownName->text = _currentCooldownTarget->GetName();
    if (cooldownImage) cooldownImage->sprite = _currentCooldownTarget->GetSprite();
    // A popup opened on a running count shows where it stands, not the full time.
    ChangeCounterText(_currentChronometer ? _currentChronometer->CurrentTime : 0.0f);
}

void CooldownPopupBase::ChangeCounterText(float elapsed) {
    if (!_currentCooldownTarget || !counterTextField) return;
    // The fraction of elapsed is cut off: with a duration of 30 and 12.9 elapsed, 30 - 12 leaves
    // 18, shown as 0:18. Past the end, 31 elapsed gives -1, which is raised to 0.
    const int left = std::max(0, _currentCooldownTarget->GetDuration() - static_cast<int>(elapsed));
    counterTextField->text = game::TimeHelper::ConvertSecondsToTimerString(left);
}

// Releasing the chronometer makes a repeated call do nothing, which matters because the end of the
// count, the close and the destruction each come here.
void CooldownPopupBase::Unsubscribe() {
    if (game::Chronometer* clock = _currentChronometer.get()) {
        clock->OnChangeTime.Remove(_changeHandler);
        clock->OnTickingEnd.Remove(_endHandler);
        clock->OnTickingStart.Remove(_startHandler);
    }
    _currentChronometer.reset();
}

void CooldownPopupBase::OnDestroy() { Unsubscribe(); }

void CooldownPopupBase::OnPopupClosed() {
    Unsubscribe();  // a closed popup no longer follows the count
    PopupBase::OnPopupClosed();
}

void CooldownPopupBase::OnCounterEnd() {
    Unsubscribe();  // the count is over; the popup closes
    // The shrink takes several frames, so the actual close happens at the end of the routine, not
    // here.
    StartRoutine(EndRoutine());
}

// Scales the body by the three curves over a quarter of a second, then closes the popup. With the
// default curves, a body of scale 2 is at 1 after 0.125 seconds (k = 0.5).
engine::Routine CooldownPopupBase::EndRoutine() {
    constexpr float kDuration = 0.25f;
    engine::Ref<engine::GameObject> body = midGroundImage;
    const engine::Vec3 from = body ? body->transform().LocalScale() : engine::Vec3(1);
    float t = 0;
    // The body is tested again after each wait because it may go away between frames. With no body
    // the loop is skipped and the popup closes at once.
    while (t < kDuration && body) {
        co_await engine::NextFrame{};
        t += engine::Engine::Current().Time().DeltaTime();
        // The last frame usually overshoots: t = 0.26 would give 1.04, so k is held at 1, the end
        // of the curves.
        const float k = std::min(1.0f, t / kDuration);
        if (body)
            body->transform().SetLocalScale({from.x * closeCurveX.Evaluate(k), from.y * closeCurveY.Evaluate(k),
                                             from.z * closeCurveZ.Evaluate(k)});
    }
    // Ends at exactly zero even if a curve was set to finish at another value.
    if (body) body->transform().SetLocalScale({0, 0, 0});
    OnPopupClosed();
}

}  // namespace brenvo_core
