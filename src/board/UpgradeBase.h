#pragma once
// An upgrade: a level, a cost that grows linearly with the level, flags for
// how it may be bought, and events when it changes. Upgrades are data assets
// made by content; the upgrade manager works on one copy of each (Clone).
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/PopupType.h"

namespace game {
struct UpgradeSaveData;
class GameManager;
}  // namespace game

namespace brenvo_core {

class UpgradeManager;

enum class UpgradeType { Player = 0, Department = 1, Vehicle = 2, Water = 3, Volunteer = 4 };

class UpgradeBase : public std::enable_shared_from_this<UpgradeBase> {
public:
    virtual ~UpgradeBase() = default;
    // An independent working copy of the same concrete class.
    virtual std::shared_ptr<UpgradeBase> Clone() const = 0;

    UpgradeType upgradeType = UpgradeType::Player;
    std::string upgradeKeyName;
    std::string upgradeSprite;  // picture name
    std::string upgradeText;
    int startCost = 1;
    int costMultiplier = 1;
    int maxLevelForMoney = 99;
    int maxReachableLevel = 99;
    bool isSinglePurchase = false;
    bool isTemporaryForSession = false;
    bool isResettable = false;
    bool manuelStart = false;
    bool purchaseByOnlyRewarded = false;
    bool hasGlobalMultiplier = false;

    engine::Event<std::string> OnUpgradeTextChanged;
    engine::Event<std::string> OnUpgradeImageChanged;
    engine::Event<> OnUpgradedStart;
    engine::Event<> OnUpgradedEnd;

    int UpgradeLevelContainer() const { return _upgradeLevelContainer; }
    float CurrentCost() const { return _currentCost; }
    bool IsActive() const { return _isActive; }
    float GlobalMultiplier() const { return _globalMultiplier; }
    void SetGlobalMultiplier(float value) { _globalMultiplier = value; }
    int CurrentUpgradeLevel() const { return _upgradeLevelContainer < maxReachableLevel ? _upgradeLevelContainer : maxReachableLevel; }

    const std::string& UpgradeSprite() const { return upgradeSprite; }
    const std::string& UpgradeText() const { return upgradeText; }
    const std::string& UpgradeKeyName() const { return upgradeKeyName; }
    int CostMultiplier() const { return costMultiplier; }
    int MaxReachableLevel() const { return maxReachableLevel; }
    int MaxLevelForMoney() const { return maxLevelForMoney; }
    bool IsSinglePurchase() const { return isSinglePurchase; }
    UpgradeType GetUpgradeType() const { return upgradeType; }
    bool IsTemporaryForSession() const { return isTemporaryForSession; }
    bool IsResettable() const { return isResettable; }
    bool ManuelStart() const { return manuelStart; }
    bool PurchaseByOnlyRewarded() const { return purchaseByOnlyRewarded; }
    bool HasGlobalMultiplier() const { return hasGlobalMultiplier; }
    static game::GameManager* GameManager();
    static brenvo_core::UpgradeManager* UpgradeManager();

    virtual int RewardedCountToUnlock() const { return 0; }
    virtual float UpgradeDuration() const { return 0; }
    virtual brenvo_core::PopupButtonInteractionType PopupButtonInteractionType() const {
        return brenvo_core::PopupButtonInteractionType::Direct;
    }
    virtual RewardedPopupButtonPurchaseType RewardedPopupPurchaseType() const {
        return RewardedPopupButtonPurchaseType::Single;
    }
    virtual void OnUpgradeInit();
    // One level up, written into the save record (not the file); false and no
    // change at the last level or without a game manager.
    virtual bool OnUpgraded();
    virtual void ApplyUpgradeFromSave();
    virtual void RevertUpgrade() {}
    virtual void ResetUpgrade();
    virtual std::string GetNameText() const { return upgradeText; }
    virtual void CalculateCost();
    virtual void ChangeUpgradeText(const std::string& text) { OnUpgradeTextChanged.Raise(this, text); }
    virtual void ChangeUpgradeImage(const std::string& sprite) { OnUpgradeImageChanged.Raise(this, sprite); }

    // This upgrade's entry in the save record, if any.
    const game::UpgradeSaveData* GetSave() const;
    // The manager's working copy with this key, or nullptr.
    UpgradeBase* GetClone() const;
    void SetManuel(bool status) { manuelStart = status; }
    void SetActiveStatus(bool status) { _isActive = status; }
    void ChangeStartCost(int newCost) { startCost = newCost; }
    void ChangeCostPerLevel(int newCost) { costMultiplier = newCost; }
    void SetUpgradeLevel(int targetLevel) { _upgradeLevelContainer = targetLevel < 0 ? 0 : targetLevel; }

protected:
    UpgradeBase() = default;
    UpgradeBase(const UpgradeBase& other);  // events are not copied
    // Rewrites this upgrade's save entry with level 0 and the same purchase count.
    void StoreLevelZero() const;

private:
    int _upgradeLevelContainer = 0;
    float _currentCost = 0;
    bool _isActive = true;
    float _globalMultiplier = 1;
};

// Gives a concrete upgrade its Clone.
template <typename Self, typename Base = UpgradeBase> class UpgradeOf : public Base {
public:
    std::shared_ptr<UpgradeBase> Clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace brenvo_core
