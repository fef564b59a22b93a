/*
 * Clears a save record back to its starting values and keeps its upgrade list at one entry per key
 * name when filled through SetUpgrade.
 */
#include "framework/ActiveSaveData.h"

#include <algorithm>

namespace game {

void ActiveSaveData::ResetValues() {
    levelNumber = 0;
    levelIndex = 0;
    score = 0;
    currentCount = 0;
    isRandom = false;
    ratingPopupShown = false;
    orderedTileDataList.clear();
    placedTileDataList.clear();
    allUpgradeSaveDataList.clear();
}

void ActiveSaveData::SetUpgrade(const UpgradeSaveData& upgrade) {
    auto same = std::find_if(allUpgradeSaveDataList.begin(), allUpgradeSaveDataList.end(),
                             [&](const UpgradeSaveData& u) { return u.upgradeKeyName == upgrade.upgradeKeyName; });
    // A replaced upgrade moves to the end: A, B followed by a new A gives B, A.
    if (same != allUpgradeSaveDataList.end()) allUpgradeSaveDataList.erase(same);
    allUpgradeSaveDataList.push_back(upgrade);
}

void ActiveSaveData::SetAllUpgrades(const std::vector<UpgradeSaveData>& upgradeList) {
    // Merges into the list: upgrades with other keys stay, and a later duplicate wins.
    for (const UpgradeSaveData& upgrade : upgradeList) SetUpgrade(upgrade);
}

}  // namespace game
