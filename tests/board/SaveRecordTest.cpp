// The save record's own operations.
#include <gtest/gtest.h>

#include "framework/ActiveSaveData.h"

namespace {

using game::ActiveSaveData;
using game::UpgradeSaveData;

// Each field first gets a nonzero, true or non-empty value, so one that the reset clears can be
// told from one that it leaves alone.
TEST(SaveRecord, ResetValuesStartsANewGameButKeepsWhatOutlivesIt) {
    ActiveSaveData d;
    d.levelNumber = 3;
    d.levelIndex = 2;
    d.score = 145;
    d.currentCount = 4;
    d.isRandom = true;
    d.ratingPopupShown = true;
    d.placedTileDataList.resize(2);
    d.orderedTileDataList.resize(3);
    d.allUpgradeSaveDataList = {{"speed", 1, 1}};
    d.highScore = 900;
    d.isTutorialComplete = true;
    d.questDataList = {{2, 6, 1, 3}};
    d.hapticDisabled = true;
    d.soundDisabled = true;
    d.zoneSaveDataList.resize(1);
    d.tutorialStepIndex = 5;

    d.ResetValues();

    EXPECT_EQ(d.levelNumber, 0);
    EXPECT_EQ(d.levelIndex, 0);
    EXPECT_EQ(d.score, 0);
    EXPECT_EQ(d.currentCount, 0);
    EXPECT_FALSE(d.isRandom);
    EXPECT_FALSE(d.ratingPopupShown);
    EXPECT_TRUE(d.placedTileDataList.empty());
    EXPECT_TRUE(d.orderedTileDataList.empty());
    EXPECT_TRUE(d.allUpgradeSaveDataList.empty());

    EXPECT_EQ(d.highScore, 900);
    EXPECT_TRUE(d.isTutorialComplete);
    // For the quest and zone lists only the number of entries is compared, not their contents.
    EXPECT_EQ(d.questDataList.size(), 1u);
    EXPECT_TRUE(d.hapticDisabled);
    EXPECT_TRUE(d.soundDisabled);
    EXPECT_EQ(d.zoneSaveDataList.size(), 1u);
    EXPECT_EQ(d.tutorialStepIndex, 5);
}

TEST(SaveRecord, SetUpgradeReplacesTheSameKeyAndMovesItToTheEnd) {
    ActiveSaveData d;
    // The first two keys differ only in case, so a match that ignored case would find both.
    d.SetAllUpgrades({{"speed", 1, 1}, {"Speed", 4, 4}, {"range", 2, 2}});
    // The old entry at index 0 goes, "Speed" and "range" move down to 0 and 1, and the new record
    // lands at 2.
    d.SetUpgrade({"speed", 3, 7});

    // A fatal check, since the indexing below would read past the end of a shorter list.
    ASSERT_EQ(d.allUpgradeSaveDataList.size(), 3u);
    EXPECT_EQ(d.allUpgradeSaveDataList[0].upgradeKeyName, "Speed");  // keys match case-sensitively
    EXPECT_EQ(d.allUpgradeSaveDataList[1].upgradeKeyName, "range");
    EXPECT_EQ(d.allUpgradeSaveDataList[2].upgradeKeyName, "speed");
    EXPECT_EQ(d.allUpgradeSaveDataList[2].upgradeLevel, 3);
    EXPECT_EQ(d.allUpgradeSaveDataList[2].upgradePurchaseCount, 7);
}

}  // namespace
