#pragma once
// The framework's concrete upgrades.
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "board/UpgradeBase.h"

namespace brenvo_core {

enum class CapacityTargets { WaterTruckCapacity = 0, FiremanCount = 1, VolunteerWaitCount = 2 };
enum class SpeedTargets { PlayerMoveSpeed = 0, PlayerFireClearSpeed = 1, VolunteerRecruitmentSpeed = 2, SiloFillSpeed = 3 };

// The curve's value at the current level (its last key's value past the last
// key), rounded half to even when asked.
float CurveValueAtLevel(const engine::AnimationCurve& curve, int level, bool roundToInt);

class UpgradeCapacity : public UpgradeOf<UpgradeCapacity> {
public:
    engine::AnimationCurve capacityCurve;
    bool roundToInt = false;
    CapacityTargets capacityTarget = CapacityTargets::WaterTruckCapacity;
    bool migrate = false;
    std::vector<std::string> migrateKeyList;

    bool OnUpgraded() override;
    void ApplyUpgradeFromSave() override;
    // Throws std::out_of_range for a target outside the three.
    void ApplyValue() const;
};

class UpgradeSpeed : public UpgradeOf<UpgradeSpeed> {
public:
    engine::AnimationCurve speedCurve;
    bool roundToInt = false;
    SpeedTargets speedTarget = SpeedTargets::PlayerMoveSpeed;

    bool OnUpgraded() override;
    void ApplyUpgradeFromSave() override;
    // Computed for the level; nothing in this framework receives it.
    float Value() const { return CurveValueAtLevel(speedCurve, CurrentUpgradeLevel(), roundToInt); }
};

class UpgradeFillAllWater : public UpgradeOf<UpgradeFillAllWater> {
public:
    float duration = 30;
    float UpgradeDuration() const override { return duration; }
    brenvo_core::PopupButtonInteractionType PopupButtonInteractionType() const override {
        return brenvo_core::PopupButtonInteractionType::WithTimer;
    }
    bool OnUpgraded() override;
};

class UpgradeLevelTest : public UpgradeOf<UpgradeLevelTest> {
public:
    float duration = 30;
    float UpgradeDuration() const override { return duration; }
    bool OnUpgraded() override;
};

class UpgradeTruckPurchase : public UpgradeOf<UpgradeTruckPurchase> {
public:
    RewardedPopupButtonPurchaseType rewardedType = RewardedPopupButtonPurchaseType::Single;
    int unlockCount = 3;
    RewardedPopupButtonPurchaseType RewardedPopupPurchaseType() const override { return rewardedType; }
    int RewardedCountToUnlock() const override { return unlockCount; }
    bool OnUpgraded() override;
};

class UpgradeWaterGirl : public UpgradeOf<UpgradeWaterGirl> {
public:
    bool OnUpgraded() override;
};

class UpgradeZone : public UpgradeOf<UpgradeZone> {
public:
    bool IsOpen() const { return isOpen; }
    bool isOpen = false;
    // A cost carried over from an older zone record stays as it was.
    void CalculateCost() override;
    void SetOldCurrentCost(float cost) { _oldCurrentCost = cost; }

private:
    float _oldCurrentCost = 0;
    // Kept for a data migration of older zone records; nothing reads them yet.
    [[maybe_unused]] bool _oldIsPurchased = false;
    [[maybe_unused]] bool _oldIsOpen = false;
    [[maybe_unused]] bool _isMigrated = false;
};

class UpgradeTest : public UpgradeOf<UpgradeTest> {};

}  // namespace brenvo_core
