/*
 * Gives the upgrade offer and the test offer their callbacks: claiming an upgrade applies it and
 * then saves, while the test offer only logs.
 */
#include "popups/PopupOffers.h"

#include "engine/Log.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"

namespace brenvo_core {

UpgradePopupOffer::UpgradePopupOffer(std::shared_ptr<UpgradeBase> upgradeBase) : _upgradeBase(std::move(upgradeBase)) {
    // Both callbacks capture this, so copies handed to a card must not be called after the offer
    // is gone.
    OnClaimed = [this] { GetReward(); };
    RewardedFinishedAction = [this] { Rewarded(); };
}

RewardedPopupButtonPurchaseType UpgradePopupOffer::GetRewardedPopupPurchaseType() const {
    return _upgradeBase ? _upgradeBase->RewardedPopupPurchaseType() : RewardedPopupButtonPurchaseType::None;
}
int UpgradePopupOffer::GetRewardedCountToUnlock() const { return _upgradeBase ? _upgradeBase->RewardedCountToUnlock() : 0; }
int UpgradePopupOffer::GetPurchaseMoneyAmount() const {
    // The cast drops any fraction: a cost of 99.9 becomes 99.
    return _upgradeBase ? static_cast<int>(_upgradeBase->CurrentCost()) : 0;
}

void UpgradePopupOffer::GetReward() {
    if (!_upgradeBase) return;
    _upgradeBase->OnUpgraded();
    // Saved after the upgrade so that the save includes it; without a manager the upgrade stands
    // but is not written here.
    if (auto* gm = Singleton::Get<game::GameManager>()) gm->SaveGame();
}

void TestPopupOffer::RegisterAction() {
    DeclineAction = [] { engine::Log::Info("<color=red>Declined</color>"); };
    ClaimAction = [] { engine::Log::Info("<color=green>Claimed</color>"); };
}

}  // namespace brenvo_core
