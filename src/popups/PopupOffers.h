/*
 * Implements the offer interface in three ways: around an upgrade, from the fields of a scene
 * component, and with fixed test values. The getters supply what is shown and how it can be
 * bought, and the action getters return copies of stored callbacks. Assign a callback before a
 * popup fetches it, since a copy already taken does not see a later assignment. An upgrade offer
 * fills its claim callback on construction, whereas the scene and test offers start with empty
 * ones.
 */
#pragma once
// Where offers come from: an upgrade, or a scene object that describes one.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "popups/IPopupOffer.h"
#include "board/UpgradeBase.h"

namespace brenvo_core {

// An upgrade sold as an offer: claiming it buys one level and writes the save.
class UpgradePopupOffer : public IPopupOffer {
public:
    // A null upgrade is accepted: the sprite is then empty, the purchase type None, the count and
    // cost 0, and a claim does nothing.
    explicit UpgradePopupOffer(std::shared_ptr<UpgradeBase> upgradeBase);
    // The constructor fills OnClaimed and RewardedFinishedAction; the other two stay empty until
    // assigned. Replacing OnClaimed replaces the purchase itself, so a new callback has to call
    // GetReward to keep it.
    Action OnDeclined, OnClaimed, RewardedFinishedAction, OnOfferUnlockRewardedEnd;

    std::string GetOfferName() const override { return "Get Cashier For Vitamin Bar"; }
    std::string GetOfferSprite() const override { return _upgradeBase ? _upgradeBase->upgradeSprite : ""; }
    Action OnOfferDeclinedAction() override { return OnDeclined; }
    Action OnOfferClaimedAction() override { return OnClaimed; }
    Action OnOfferRewardedFinishedAction() override { return RewardedFinishedAction; }
    Action OnOfferUnlockRewardedEndAction() override { return OnOfferUnlockRewardedEnd; }
    // An upgrade offer is not a component, so it has no scene object to give.
    engine::GameObject* GetMyGameObject() const override { return nullptr; }
    int GetDuration() const override { return 0; }
    RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const override;
    int GetRewardedCountToUnlock() const override;
    bool CanPurchaseWithMoney() const override { return false; }
    int GetPurchaseMoneyAmount() const override;

    // Reached through OnClaimed. Each call applies the upgrade again, so call it once for a claim.
    void GetReward();
    // Does nothing, so RewardedFinishedAction can be called but has no effect by default.
    void Rewarded() {}

private:
    std::shared_ptr<UpgradeBase> _upgradeBase;
};

// An offer described by a scene object.
class ScenePopupOffer : public engine::Component, public IPopupOffer {
public:
    std::string offerName;
    std::string offerSprite;
    int duration = 0;
    RewardedPopupButtonPurchaseType purchaseType = RewardedPopupButtonPurchaseType::Single;
    int rewardedCount = 0;
    bool canPurchaseWithMoney = false;
    // Empty until other code assigns them, so an offer set up without them can be shown but its
    // claim runs nothing of its own.
    Action DeclineAction, ClaimAction, OnOfferUnlockRewardedEnd;

    // The amount is private so that it can only be set through here, which keeps it from going
    // negative: 300 stays 300, -50 becomes 0.
    void SetPurchaseMoneyAmount(int amount) { _purchaseMoneyAmount = amount < 0 ? 0 : amount; }

    std::string GetOfferName() const override { return offerName; }
    std::string GetOfferSprite() const override { return offerSprite; }
    Action OnOfferDeclinedAction() override { return DeclineAction; }
    Action OnOfferClaimedAction() override { return ClaimAction; }
    // One callback serves both the finished advertisement and the finished unlock, so it cannot
    // tell which of them happened.
    Action OnOfferRewardedFinishedAction() override { return OnOfferUnlockRewardedEnd; }
    Action OnOfferUnlockRewardedEndAction() override { return OnOfferUnlockRewardedEnd; }
    engine::GameObject* GetMyGameObject() const override { return &gameObject(); }
    int GetDuration() const override { return duration; }
    RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const override { return purchaseType; }
    int GetRewardedCountToUnlock() const override { return rewardedCount; }
    bool CanPurchaseWithMoney() const override { return canPurchaseWithMoney; }
    int GetPurchaseMoneyAmount() const override { return _purchaseMoneyAmount; }

private:
    int _purchaseMoneyAmount = 0;
};

// These add no data or behaviour; they only give the scene offers distinct component types.
class NewZonePopupOffer : public ScenePopupOffer {};
class FillWaterPopupOffer : public ScenePopupOffer {};

class TestPopupOffer : public engine::Component, public IPopupOffer {
public:
    Action DeclineAction, ClaimAction, OnOfferUnlockRewardedEnd;
    // Must be called before the offer is shown if declining and claiming are to log; until then
    // both callbacks are empty. It leaves OnOfferUnlockRewardedEnd alone.
    void RegisterAction();

    std::string GetOfferName() const override { return "Test Offer"; }
    std::string GetOfferSprite() const override { return ""; }
    Action OnOfferDeclinedAction() override { return DeclineAction; }
    Action OnOfferClaimedAction() override { return ClaimAction; }
    Action OnOfferRewardedFinishedAction() override { return OnOfferUnlockRewardedEnd; }
    Action OnOfferUnlockRewardedEndAction() override { return OnOfferUnlockRewardedEnd; }
    engine::GameObject* GetMyGameObject() const override { return &gameObject(); }
    int GetDuration() const override { return 40; }
    RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const override {
        return RewardedPopupButtonPurchaseType::None;
    }
    int GetRewardedCountToUnlock() const override { return 3; }
    bool CanPurchaseWithMoney() const override { return false; }
    int GetPurchaseMoneyAmount() const override { return 0; }
};

}  // namespace brenvo_core
