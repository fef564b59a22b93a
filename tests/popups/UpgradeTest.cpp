// Upgrades: price growth, the remote price override, levels in the save
// record across runs, and the refusals at the last level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "popups/UpgradeValues.h"

using namespace brenvo_core;

namespace shoptest {
namespace {

struct OverrideCase {
    const char* name;
    const char* text;
    std::map<std::string, int> start, perLevel;
    size_t warnings;
};

// ShopFixture supplies the scene, the log and the working copies, and each row of the table below
// runs as a test of its own.
class PriceOverride : public ShopFixture, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(PriceOverride, IsParsedStrictly) {
    const OverrideCase& c = GetParam();
    // dump() turns the case text into a quoted and escaped JSON string, so the rows can hold raw
    // text. Remote() comes before Open() because the override is taken up while the shop starts.
    Remote(std::string(R"({"v0_override_upgrade_price": )") + nlohmann::json(c.text).dump() + "}");
    upgrades = {Upgrade("speed"), Upgrade("capacity")};
    Open();
    // Both maps hold accepted entries only. A refused entry must be missing from the two of them
    // together, so no key ends up with a start price but no price per level.
    EXPECT_EQ(manager().UpgradeOverrideStartPriceData(), c.start);
    EXPECT_EQ(manager().UpgradeOverrideCostPerLevelPriceData(), c.perLevel);
    EXPECT_EQ(log.Warnings().size(), c.warnings) << ::testing::PrintToString(log.Warnings());
}

// Each refused entry costs one warning and leaves its neighbours alone, while blank text and empty
// entries between slashes cost none. In HugeNegativeFraction the entries for speed, capacity and x
// are refused, which gives 3 warnings, and y passes because 2147483647 is still the largest int.
INSTANTIATE_TEST_SUITE_P(
    Texts, PriceOverride,
    ::testing::Values(
        OverrideCase{"TwoEntries", "speed,10,5/capacity,20,2", {{"speed", 10}, {"capacity", 20}}, {{"speed", 5}, {"capacity", 2}}, 0},
        OverrideCase{"KeyAndOneNumber", "speed,10", {}, {}, 1},
        OverrideCase{"Blank", "  ", {}, {}, 0},
        OverrideCase{"EmptyEntriesAndSpaces", "/ speed , 10 , 5 //", {{"speed", 10}}, {{"speed", 5}}, 0},
        OverrideCase{"GarbageBesideAGoodOne", "speed,1x,5/%%%/capacity,20,2", {{"capacity", 20}}, {{"capacity", 2}}, 2},
        // Past the int range, negative (a purchase that pays), or a fraction.
        OverrideCase{"HugeNegativeFraction", "speed,99999999999,1/capacity,-5,1/x,1.5,2/y,3,2147483647",
                     {{"y", 3}}, {{"y", 2147483647}}, 3},
        OverrideCase{"FirstEntryOfAKeyWins", "speed,10,5/speed,1,1", {{"speed", 10}}, {{"speed", 5}}, 1},
        OverrideCase{"FourFields", "speed,10,5,7", {}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopFixture, OverridesReachTheWorkingCopiesOnlyAndCostGrowsLinearly) {
    Remote(R"({"v0_override_upgrade_price": "speed,10,5"})");
    auto speed = Upgrade("speed");
    upgrades = {speed, Upgrade("plain"), Upgrade("speed", 500, 500)};  // the second "speed" adds no copy
    Open();
    ASSERT_EQ(manager().AllUpgradesListClones().size(), 2u);
    EXPECT_EQ(speed->startCost, 1);  // the asset itself is never changed
    // Expected cost is start + perLevel * level, multiplied by 1.5 only where global is set. For
    // example, plain at level 3 is 1 + 1 * 3 = 4, or 6 with the multiplier, and speed at level 2
    // is 10 + 5 * 2 = 20.
    struct {
        const char* key;
        int level;
        bool global;
        float expected;
    } cases[] = {{"plain", 0, false, 1}, {"plain", 3, false, 4}, {"plain", 3, true, 6},
                 {"speed", 0, false, 10}, {"speed", 2, false, 20}};
    for (const auto& c : cases) {
        UpgradeBase& u = copy(c.key);
        // Rows with the same key share one working copy, so level and flag are set in every pass
        // and nothing carries over from the row before.
        u.SetUpgradeLevel(c.level);
        u.hasGlobalMultiplier = c.global;
        // The multiplier is set even for rows that don't use it, which shows that the flag alone
        // decides whether it counts.
        u.SetGlobalMultiplier(1.5f);
        u.CalculateCost();
        EXPECT_FLOAT_EQ(u.CurrentCost(), c.expected) << c.key << " at " << c.level;
    }
}

TEST_F(ShopFixture, PurchasesAreStoredAndRestoredInTheNextRun) {
    // "gone" is never bought here; it is listed to see what an untouched upgrade gets in the save
    // record.
    upgrades = {Upgrade("speed"), Upgrade("gone", 1, 1, 2)};
    Open();
    EXPECT_TRUE(copy("speed").OnUpgraded());
    EXPECT_TRUE(copy("speed").OnUpgraded());
    // ASSERT rather than EXPECT, since the next lines go through this pointer and a missing entry
    // would crash the run.
    ASSERT_NE(saved("speed"), nullptr);
    EXPECT_EQ(saved("speed")->upgradeLevel, 2);
    EXPECT_EQ(saved("speed")->upgradePurchaseCount, 2);
    ASSERT_TRUE(gm().SaveGame());

    Open();  // the next start reads the file; the level binding loads the upgrades
    EXPECT_EQ(copy("speed").UpgradeLevelContainer(), 2);
    // The cost is worked out again from the restored level: 1 + 1 * 2 = 3.
    EXPECT_FLOAT_EQ(copy("speed").CurrentCost(), 3);
    // An upgrade without an entry gets one at its level, with no purchases.
    ASSERT_NE(saved("gone"), nullptr);
    EXPECT_EQ(saved("gone")->upgradePurchaseCount, 0);
}

TEST_F(ShopFixture, TheLastLevelRefusesAndALevelIsNeverGrantedTwice) {
    upgrades = {Upgrade("top", 1, 1, /*maxLevel=*/1)};
    Open();
    int ends = 0;
    // The handler is added after Open(), because it has to sit on the working copy and not on the
    // asset. The refused second call must not raise the event, so the count stays at 1.
    copy("top").OnUpgradedEnd.Add([&](const void*, const engine::EventArgs&) { ++ends; });
    EXPECT_TRUE(copy("top").OnUpgraded());
    EXPECT_FALSE(copy("top").OnUpgraded());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(saved("top")->upgradeLevel, 1);
    // A refused try doesn't count as a purchase either.
    EXPECT_EQ(saved("top")->upgradePurchaseCount, 1);
}

TEST_F(ShopFixture, BadSavedLevelsAndTemporaryUpgradesAreReadSafely) {
    auto temp = Upgrade("boost");
    // Set on the asset before Open(), so that the working copy made from it has the flag too.
    temp->isTemporaryForSession = true;
    upgrades = {temp, Upgrade("speed")};
    Open();
    // Each entry holds key, level and purchase count. Saving and opening again sends these values
    // through the normal load path, including a key that no upgrade has.
    gm().ActiveSaveData().allUpgradeSaveDataList = {{"boost", 2, 2}, {"speed", -4, 1}, {"unknown", 9, 9}};
    ASSERT_TRUE(gm().SaveGame());
    Open();
    EXPECT_EQ(copy("boost").CurrentUpgradeLevel(), 2);  // plays at 2 this run
    EXPECT_EQ(saved("boost")->upgradeLevel, 0);         // and is stored as 0 for the next
    EXPECT_EQ(saved("boost")->upgradePurchaseCount, 2);
    EXPECT_EQ(copy("speed").UpgradeLevelContainer(), 0);  // a negative level reads as 0
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(ShopFixture, CapacityFollowsItsCurveAndResetsKeepTheWorkingLevel) {
    auto truck = std::make_shared<UpgradeCapacity>();
    truck->upgradeKeyName = "truck";
    // Level is the position on the curve. Level 1 lies halfway between the keys, at 2 + 3 / 2 =
    // 3.5, and level 2 reaches the last key at 5.
    truck->capacityCurve = engine::AnimationCurve({{0, 2}, {2, 5}});
    truck->roundToInt = true;
    auto girl = std::make_shared<UpgradeWaterGirl>();
    girl->upgradeKeyName = "girl";
    girl->isResettable = true;
    upgrades = {truck, girl};
    Open();
    int changes = 0;
    // The event belongs to UpgradeValues and not to a scene object, so the handler has to be
    // removed before the local it writes to goes away. Don't put an ASSERT between Add and Remove,
    // as its early return would skip the removal.
    const auto id = UpgradeValues::OnChangeTruckCapacity.Add([&](const void*, const engine::EventArgs&) { ++changes; });
    copy("truck").OnUpgraded();
    EXPECT_FLOAT_EQ(UpgradeValues::WaterTruckCapacity, 4);  // 3.5 rounds to even
    for (int i = 0; i < 3; ++i) copy("truck").OnUpgraded();
    EXPECT_FLOAT_EQ(UpgradeValues::WaterTruckCapacity, 5);  // past the last key: its value
    // The event comes once per upgrade, not once per new value: levels 3 and 4 leave the capacity
    // at 5 and are still counted.
    EXPECT_EQ(changes, 4);
    UpgradeValues::OnChangeTruckCapacity.Remove(id);

    copy("girl").OnUpgraded();  // resettable: granted, then stored back at 0
    EXPECT_EQ(copy("girl").UpgradeLevelContainer(), 1);
    EXPECT_EQ(saved("girl")->upgradeLevel, 0);
    EXPECT_EQ(saved("girl")->upgradePurchaseCount, 1);

    // The cast is valid only because "truck" was created as an UpgradeCapacity above. This check
    // comes last since it leaves the copy with an unusable target.
    auto& bad = static_cast<UpgradeCapacity&>(copy("truck"));
    bad.capacityTarget = static_cast<CapacityTargets>(7);
    EXPECT_THROW(bad.ApplyValue(), std::out_of_range);
}

}  // namespace
}  // namespace shoptest
