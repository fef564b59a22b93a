/*
 * Declares the abstract contract through which popups read what an offer shows and costs, and
 * fetch the callbacks to run as it is declined, claimed or finished.
 */
#pragma once
// Something offered by the offer popups and cards.
#include <functional>
#include <string>

#include "framework/PopupType.h"

namespace engine {
class GameObject;
}

namespace brenvo_core {

class IPopupOffer {
public:
    using Action = std::function<void()>;
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IPopupOffer() = default;
    virtual std::string GetOfferName() const = 0;
    virtual std::string GetOfferSprite() const = 0;
    // Each callback may be empty.
    virtual Action OnOfferDeclinedAction() = 0;
    virtual Action OnOfferClaimedAction() = 0;
    virtual Action OnOfferRewardedFinishedAction() = 0;
    virtual Action OnOfferUnlockRewardedEndAction() = 0;
    // Null for an offer with no scene object behind it, so check before use.
    virtual engine::GameObject* GetMyGameObject() const = 0;
    virtual int GetDuration() const = 0;
    virtual RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const = 0;
    virtual int GetRewardedCountToUnlock() const = 0;
    virtual bool CanPurchaseWithMoney() const = 0;
    virtual int GetPurchaseMoneyAmount() const = 0;
};

}  // namespace brenvo_core
