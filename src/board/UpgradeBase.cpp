/*
 * Prices an upgrade, raises its level and records level and purchase count in the active save
 * under upgradeKeyName. OnUpgraded does the raising: it moves the level, recalculates the cost and
 * writes the save entry between its start and end events. Temporary and resettable upgrades return
 * to level zero in the save through StoreLevelZero.
 */
#include "board/UpgradeBase.h"

#include <algorithm>

#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "board/UpgradeManager.h"

namespace brenvo_core {

// Fields are copied by hand, so a new one must be added here too. The start and end events are
// left out, so the original's listeners do not hear the copy.
UpgradeBase::UpgradeBase(const UpgradeBase& o)
    : std::enable_shared_from_this<UpgradeBase>(),  // a copy is a new object, not shared with the original
      upgradeType(o.upgradeType),
      upgradeKeyName(o.upgradeKeyName),
      upgradeSprite(o.upgradeSprite),
      upgradeText(o.upgradeText),
      startCost(o.startCost),
      costMultiplier(o.costMultiplier),
      maxLevelForMoney(o.maxLevelForMoney),
      maxReachableLevel(o.maxReachableLevel),
      isSinglePurchase(o.isSinglePurchase),
      isTemporaryForSession(o.isTemporaryForSession),
      isResettable(o.isResettable),
      manuelStart(o.manuelStart),
      purchaseByOnlyRewarded(o.purchaseByOnlyRewarded),
      hasGlobalMultiplier(o.hasGlobalMultiplier),
      _upgradeLevelContainer(o._upgradeLevelContainer),
      _currentCost(o._currentCost),
      _isActive(o._isActive),
      _globalMultiplier(o._globalMultiplier) {}

game::GameManager* UpgradeBase::GameManager() { return Singleton::Get<game::GameManager>(); }
brenvo_core::UpgradeManager* UpgradeBase::UpgradeManager() { return Singleton::Get<brenvo_core::UpgradeManager>(); }

void UpgradeBase::OnUpgradeInit() {
    if (CurrentUpgradeLevel() > 0) ChangeUpgradeText(GetNameText());
}

void UpgradeBase::CalculateCost() {
    // In double: a remote price near the int range must not wrap round.
    double cost = static_cast<double>(startCost) + static_cast<double>(costMultiplier) * CurrentUpgradeLevel();
    if (hasGlobalMultiplier) cost *= _globalMultiplier;
    _currentCost = static_cast<float>(cost);
}

bool UpgradeBase::OnUpgraded() {
    // At the top level it refuses before either event is raised. Without a game manager both
    // events still fire, but the result is false.
    if (_upgradeLevelContainer >= maxReachableLevel) return false;
    OnUpgradedStart.Raise(this);
    bool raised = false;
    if (game::GameManager* gm = GameManager()) {
        // Comes before the level changes, so the score is worked out at the old level.
        gm->CalculateScoreForSave();
        _upgradeLevelContainer = std::min(_upgradeLevelContainer + 1, maxReachableLevel);
        CalculateCost();
        const game::UpgradeSaveData* saved = GetSave();
        const int purchases = saved ? saved->upgradePurchaseCount + 1 : 1;
        gm->ActiveSaveData().SetUpgrade({upgradeKeyName, CurrentUpgradeLevel(), purchases});
        raised = true;
    }
    OnUpgradedEnd.Raise(this);
    ChangeUpgradeText(GetNameText());
    return raised;
}

// Keeps the purchase count and resets the stored level alone; _upgradeLevelContainer is not
// touched.
void UpgradeBase::StoreLevelZero() const {
    game::GameManager* gm = GameManager();
    if (!gm) return;
    const game::UpgradeSaveData* saved = GetSave();
    gm->ActiveSaveData().SetUpgrade({upgradeKeyName, 0, saved ? saved->upgradePurchaseCount : 0});
}

void UpgradeBase::ApplyUpgradeFromSave() {
    if (isTemporaryForSession) StoreLevelZero();
}

void UpgradeBase::ResetUpgrade() {
    if (isResettable) StoreLevelZero();
}

// Null means no game manager or no entry yet. The pointer leads into the save's own list, so read
// it before SetUpgrade changes that list.
const game::UpgradeSaveData* UpgradeBase::GetSave() const {
    game::GameManager* gm = GameManager();
    if (!gm) return nullptr;
    for (const auto& entry : gm->ActiveSaveData().allUpgradeSaveDataList)
        if (entry.upgradeKeyName == upgradeKeyName) return &entry;
    return nullptr;
}

UpgradeBase* UpgradeBase::GetClone() const {
    brenvo_core::UpgradeManager* manager = UpgradeManager();
    return manager ? manager->GetUpgradeClone(upgradeKeyName) : nullptr;
}

}  // namespace brenvo_core
