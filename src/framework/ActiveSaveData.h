#pragma once
// The game state that outlives the app: one record, kept by the game manager,
// changed in place by the board and the framework and written whole to the
// save file. Members are written in the order they are declared here.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "framework/ElementValueList.h"
#include "framework/PlacedTileList.h"

namespace game {

struct UpgradeSaveData {
    std::string upgradeKeyName;
    std::int32_t upgradeLevel = 0;
    std::int32_t upgradePurchaseCount = 0;

    bool operator==(const UpgradeSaveData&) const = default;
};

struct ZoneSaveData {
    std::string ID;
    std::string OldID;
    bool IsPurchased = false;
    std::int32_t currentCost = 0;
    bool IsOpen = false;

    bool operator==(const ZoneSaveData&) const = default;
};

// One tile of the queue, first tile first.
struct OrderedTileData {
    ElementValueList tileElementIndexList;
    ElementValueList tileElementTypeList;

    bool operator==(const OrderedTileData&) const = default;
};

// One open quest.
struct QuestSavedData {
    std::int32_t questElementType = 0;  // TileComponentType
    std::int32_t totalQuestCount = 0;
    std::int32_t completedQuestCount = 0;
    std::int32_t questTileRewardCount = 0;

    bool operator==(const QuestSavedData&) const = default;
};

class ActiveSaveData {
public:
    std::int32_t levelNumber = 0;
    std::int32_t levelIndex = 0;
    std::int32_t score = 0;
    bool isRandom = false;
    std::vector<UpgradeSaveData> allUpgradeSaveDataList;
    std::vector<ZoneSaveData> zoneSaveDataList;
    PlacedTileList placedTileDataList;
    std::vector<OrderedTileData> orderedTileDataList;
    std::vector<QuestSavedData> questDataList;
    bool hapticDisabled = false;
    bool soundDisabled = false;
    std::int32_t currentCount = 0;
    bool isTutorialComplete = false;
    std::int32_t tutorialStepIndex = 0;
    std::int32_t highScore = 0;
    bool ratingPopupShown = false;
    // Level history; kept in memory only, never written to the file.
    std::deque<std::int32_t> previousLevelIndexList;

    // Starts a new game: clears the level, score and tile state but keeps the
    // high score, the tutorial flag, quests, settings and zones.
    void ResetValues();

    void SetPlacedTileData(PlacedTileList tileDataList) { placedTileDataList = std::move(tileDataList); }
    void SetOrderedTileData(std::vector<OrderedTileData> tileDataList) { orderedTileDataList = std::move(tileDataList); }
    void SetQuestData(std::vector<QuestSavedData> questSavedDataList) { questDataList = std::move(questSavedDataList); }
    void SetLevelNumber(std::int32_t newNumber) { levelNumber = newNumber; }
    void SetLevelIndex(std::int32_t newIndex) { levelIndex = newIndex; }
    void SetScore(std::int32_t newScore) { score = newScore; }
    void SetIsRandom(bool random) { isRandom = random; }
    void SetPreviousLevelList(const std::deque<std::int32_t>& previousLevelList) {
        previousLevelIndexList = previousLevelList;
    }
    // Replaces the entry with the same key (exact match) and moves it to the end.
    void SetUpgrade(const UpgradeSaveData& upgrade);
    void SetAllUpgrades(const std::vector<UpgradeSaveData>& upgradeList);

    // Every member, the level history too: equal records make equal files.
    bool operator==(const ActiveSaveData&) const = default;
};

}  // namespace game
