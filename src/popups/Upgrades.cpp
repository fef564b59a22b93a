/*
 * Turns a bought or restored level into its effect on UpgradeValues. The OnUpgraded overrides let
 * UpgradeBase raise the level first and act only if that succeeded, so a refused purchase has no
 * effect.
 */
#include "popups/Upgrades.h"

#include <cmath>
#include <stdexcept>

#include "popups/UpgradeValues.h"

namespace brenvo_core {

// Keys are taken to be in time order. With keys 1→10 and 5→30, level 7 gives 30, while level 3 is
// read off the curve. An empty curve gives 0. Rounding turns 2.5 into 2 and 3.5 into 4.
float CurveValueAtLevel(const engine::AnimationCurve& curve, int level, bool roundToInt) {
    const auto& keys = curve.Keys();
    if (keys.empty()) return 0;
    float value = keys.back().value;
    if (keys.back().time >= static_cast<float>(level)) value = curve.Evaluate(static_cast<float>(level));
    return roundToInt ? std::nearbyint(value) : value;  // the default rounding mode: halves to even
}

void UpgradeCapacity::ApplyValue() const {
    const float value = CurveValueAtLevel(capacityCurve, CurrentUpgradeLevel(), roundToInt);
    switch (capacityTarget) {
        case CapacityTargets::WaterTruckCapacity:
            // Stored before the event, so that listeners read the new capacity.
            UpgradeValues::ChangeWaterTruckCapacity(value);
            UpgradeValues::FireOnChangeTruckCapacity();
            return;
        case CapacityTargets::FiremanCount:
            // The cast cuts the fraction: 3.9 becomes 3, or 4 when roundToInt is set.
            UpgradeValues::ChangeFiremanCount(static_cast<int>(value));
            return;
        case CapacityTargets::VolunteerWaitCount:
            UpgradeValues::ChangeVolunteerWaitCount(static_cast<int>(value));
            UpgradeValues::OnVolunteerWaitPurchased.Raise(nullptr);
            return;
    }
    throw std::out_of_range("capacityTarget");
}

bool UpgradeCapacity::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (raised) ApplyValue();
    return raised;
}

void UpgradeCapacity::ApplyUpgradeFromSave() {
    UpgradeBase::ApplyUpgradeFromSave();
    // Runs after the base call because it reads the level, and runs at level 0 too, so the -1
    // placeholder is replaced on load.
    ApplyValue();
}

bool UpgradeSpeed::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (raised) (void)Value();
    return raised;
}

void UpgradeSpeed::ApplyUpgradeFromSave() {
    UpgradeBase::ApplyUpgradeFromSave();
    (void)Value();
}

bool UpgradeFillAllWater::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (!raised) return false;
    // Listeners run before ResetUpgrade and so still see the raised level. The result stays true
    // although the level is then reset.
    UpgradeValues::OnWaterFillAllAction.Raise(nullptr);
    ResetUpgrade();
    return true;
}

bool UpgradeLevelTest::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (!raised) return false;
    // The same event as UpgradeFillAllWater raises; listeners can't tell the two apart.
    UpgradeValues::OnWaterFillAllAction.Raise(nullptr);
    ResetUpgrade();
    return true;
}

bool UpgradeTruckPurchase::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (raised) UpgradeValues::OnTruckPurchasedWithRewarded.Raise(nullptr);
    return raised;
}

bool UpgradeWaterGirl::OnUpgraded() {
    const bool raised = UpgradeBase::OnUpgraded();
    if (!raised) return false;
    UpgradeValues::OnWaterGirlPurchased.Raise(nullptr);
    ResetUpgrade();
    return true;
}

void UpgradeZone::CalculateCost() {
    // Zero or less means no cost was carried over, and the usual formula applies.
    if (_oldCurrentCost > 0) return;
    UpgradeBase::CalculateCost();
}

}  // namespace brenvo_core
