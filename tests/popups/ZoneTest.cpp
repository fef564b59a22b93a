// Zones: the tick delay, payments speeding up to seven times, completion,
// saving per id with the old-id takeover, and bad records; coins adding one
// per arrival.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "content/ShowcaseWalker.h"
#include "engine/Canvas.h"
#include "content/ShopShowcase.h"
#include "framework/PoolManager.h"
#include "popups/BaseZone.h"
#include "popups/CoinSpawner.h"

using namespace brenvo_core;

namespace shoptest {
namespace {

class Zones : public ShopFixture {
protected:
    Zones() {
        // The lambda reads zoneId, oldId, cost and walkerStart when Open() builds the scene, not
        // when the fixture is made. Tests therefore set them before Open(), and may change them
        // between two calls to give the second run a different scene.
        extraContent = [this](engine::Scene& scene) {
            engine::GameObject& z = scene.CreateObject("Zone");
            z.transform().SetPosition({0, 0, 0});
            auto& box = z.AddComponent<engine::BoxCollider>();
            // Centred on the origin, the box reaches from -1 to 1 on x and z; the walker positions
            // in the tests rely on this.
            box.size = {2, 1, 2};
            box.isTrigger = true;
            auto& zone = z.AddComponent<DefaultZone>();
            zone.myData.ID = zoneId;
            zone.myData.OldID = oldId;
            zone.zoneStartCost = cost;
            engine::GameObject& w = scene.CreateObject("Walker");
            w.transform().SetPosition(walkerStart);
            w.AddComponent<engine::SphereCollider>().radius = 0.3f;
            w.AddComponent<game::ShowcaseWalker>().speed = 2.0f;
        };
    }
    // Looked up anew on each call, so it finds the zone of the current scene after a second
    // Open(). There must be a scene already, as the result is dereferenced unchecked.
    BaseZone& zone() { return *engine::FindObjectOfType<BaseZone>(); }
    game::ShowcaseWalker& walker() { return *engine::FindObjectOfType<game::ShowcaseWalker>(); }
    // Returns null when no record has the id. The pointer goes into the save list itself, so use
    // it at once and don't keep it while the list may change.
    const game::ZoneSaveData* record(const std::string& id) {
        for (const auto& e : gm().ActiveSaveData().zoneSaveDataList)
            if (e.ID == id) return &e;
        return nullptr;
    }
    // Seconds until the next unit is taken (at most `limit`).
    float UntilNextPayment(float limit = 5) {
        const int before = zone().CurrentCollectedZoneCost();
        float t = 0;
        // Time moves in steps of 0.02 s, so results are only that exact and callers compare with a
        // tolerance. When nothing is paid the loop gives up and returns about `limit`; it doesn't
        // fail the test by itself.
        while (zone().CurrentCollectedZoneCost() == before && t < limit) {
            Frame(0.02f);
            t += 0.02f;
        }
        return t;
    }

    std::string zoneId = "zone-a";
    std::string oldId;
    int cost = 10;
    engine::Vec3 walkerStart{0, 0, 0};
};

TEST_F(Zones, AStandingTargetPaysAfterTheDelayFasterEachTimeAndCompletes) {
    Open();
    // 0.2 s before the zone listens, 0.5 s of standing, then 1 s to the first unit.
    EXPECT_NEAR(UntilNextPayment(), 1.7f, 0.08f);
    EXPECT_FLOAT_EQ(zone().TimeMultiplier(), 1.2f);
    // The multiplier divides the one-second wait: 1 / 1.2 is about 0.83 s for the second unit.
    EXPECT_NEAR(UntilNextPayment(), 1.0f / 1.2f, 0.05f);
    // Two of the ten units are paid by now, so eight calls should do. The bound of 20 makes a zone
    // that stops paying fail the check below instead of looping forever.
    for (int i = 0; i < 20 && !zone().IsZoneCompleted(); ++i) UntilNextPayment();
    EXPECT_TRUE(zone().IsZoneCompleted());
    EXPECT_EQ(zone().CurrentCollectedZoneCost(), 10);
    EXPECT_EQ(zone().GetRemainingCost(), 0);
    ASSERT_NE(record("zone-a"), nullptr);
    EXPECT_TRUE(record("zone-a")->IsPurchased);
    RunFor(2);  // standing on a built zone takes nothing more
    EXPECT_EQ(zone().CurrentCollectedZoneCost(), 10);
}

TEST_F(Zones, TheMultiplierStopsAtSevenAndAnOverriddenCostIsTheTarget) {
    // High enough that the zone can't complete while the multiplier climbs: even 30 s at seven
    // units a second would take only 210.
    cost = 1000;
    Open();
    RunFor(30);
    EXPECT_FLOAT_EQ(zone().TimeMultiplier(), 7.0f);
    // The target changes on a running zone. The collected amount must end at exactly 25, with no
    // surplus kept from the time when the cost was 1000.
    zone().ChangeZoneTargetCost(25);
    RunFor(2);
    EXPECT_TRUE(zone().IsZoneCompleted());
    EXPECT_EQ(zone().CurrentCollectedZoneCost(), 25);
}

TEST_F(Zones, LeavingResetsTheDelayAndMultiplierAndSavesTheProgress) {
    Open();
    UntilNextPayment();
    UntilNextPayment();
    EXPECT_GT(zone().TimeMultiplier(), 1.0f);
    walker().WalkTo({5, 0, 0});
    // Five units at speed 2 take 2.5 s, so the walker is well outside the box when the run ends.
    RunFor(3);
    EXPECT_FLOAT_EQ(zone().TimeMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(zone().CurrentZoneTickDelayTime(), 0.0f);
    ASSERT_NE(record("zone-a"), nullptr);
    // Two units were paid before leaving. Progress is stored without marking the zone as
    // purchased.
    EXPECT_EQ(record("zone-a")->currentCost, 2);
    EXPECT_FALSE(record("zone-a")->IsPurchased);
    // Back in: the half-second delay comes first again.
    walker().transform().SetPosition({0, 0, 0});
    // A walking target pays nothing, so the walker must be standing for the timing below.
    walker().Stop();
    // The 0.2 s from the start of the scene doesn't come again, and with the multiplier back at 1
    // the first unit takes a full second.
    EXPECT_NEAR(UntilNextPayment(), 0.5f + 1.0f, 0.1f);
}

TEST_F(Zones, AWalkingTargetTicksTheFillsButPaysNothing) {
    walkerStart = {-0.9f, 0, 0};
    Open();
    // Set after Open(), because the scene builder gives every walker a speed of 2. In 4 s it now
    // covers 0.4 units and is still on its way.
    walker().speed = 0.1f;  // 1.8 units at 0.1 per second: inside the whole time
    walker().WalkTo({0.9f, 0, 0});
    RunFor(4);
    // Guards the premise: a walker that had already arrived would be standing, and the zero below
    // would prove nothing.
    EXPECT_TRUE(walker().IsWalking());
    EXPECT_EQ(zone().CurrentCollectedZoneCost(), 0);
    EXPECT_GT(zone().PureFill(), 0.0f);  // the next unit's preview shows
}

TEST_F(Zones, AnOldIdIsTakenOverAndSavedUnderTheNewOne) {
    zoneId = "zone-new";
    oldId = "zone-old";
    Open();
    // The first Open() only provides a save to write into; the second one reads these records
    // back. "other" belongs to no zone in the scene and must survive the takeover.
    gm().ActiveSaveData().zoneSaveDataList = {{"zone-old", "", false, 4, false}, {"other", "", false, 3, false}};
    ASSERT_TRUE(gm().SaveGame());
    walkerStart = {9, 0, 9};  // away from the zone this time
    Open();
    EXPECT_EQ(zone().CurrentCollectedZoneCost(), 4);
    EXPECT_EQ(record("zone-old"), nullptr);
    ASSERT_NE(record("zone-new"), nullptr);
    EXPECT_EQ(record("zone-new")->currentCost, 4);
    EXPECT_NE(record("other"), nullptr);
    // Still two records: the old one was replaced by the new one, not copied beside it.
    EXPECT_EQ(gm().ActiveSaveData().zoneSaveDataList.size(), 2u);
}

TEST_F(Zones, BadRecordsAreHeldToTheZonesCost) {
    struct Case {
        int saved;
        int expected;
        bool built;
    } cases[] = {{-7, 0, false}, {250, 10, true}};
    for (const Case& c : cases) {
        // Keeps the walker outside the box, so that no payment changes the loaded amount.
        walkerStart = {9, 0, 9};
        Open();
        gm().ActiveSaveData().zoneSaveDataList = {{"zone-a", "", false, c.saved, false}, {"unknown", "", true, 5, true}};
        ASSERT_TRUE(gm().SaveGame());
        Open();
        EXPECT_EQ(zone().CurrentCollectedZoneCost(), c.expected) << c.saved;
        EXPECT_EQ(zone().IsZoneCompleted(), c.built) << c.saved;
    }
    using ::testing::Contains;
    using ::testing::HasSubstr;
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("saved amount -7")));
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("saved amount 250")));
}

TEST_F(ShopFixture, CoinsFlyToTheCounterAndAddOneEachOnArrival) {
    extraContent = [](engine::Scene& scene) {
        for (const auto& c : scene.Components())
            if (auto* pool = dynamic_cast<PoolManager*>(c))
                pool->poolObjectList.push_back(PoolObject::Of<Coin>(content::CoinTemplate(), 3));
        engine::GameObject& canvasObject = scene.CreateObject("CoinCanvas");
        canvasObject.AddComponent<engine::Canvas>();
        engine::GameObject& counter = scene.CreateObject("Counter", &canvasObject.transform());
        auto& label = counter.AddComponent<engine::UiText>();
        label.SetAnchors({0.5f, 1}, {0.5f, 1});
        engine::GameObject& spawner = scene.CreateObject("CoinSpawner", &canvasObject.transform());
        spawner.AddComponent<engine::UiElement>().Stretch();
        auto& coins = spawner.AddComponent<CoinSpawner>();
        coins.coinText = &label;
    };
    Open();
    // Later checks are relative to this value, so they hold whatever score the fixture starts
    // with.
    const int before = score().GameScore();
    std::vector<int> steps;
    score().OnScoreIncreased.Add([&](const void*, const engine::EventArgs&) { steps.push_back(score().GameScore() - before); });
    // With a worth of -1 each coin adds one, unlike the -4 further down, so -1 isn't treated as a
    // negative amount.
    CoinSpawner::Instance()->SpawnCoins({0, 0, 0}, 5, -1);
    Frame();
    EXPECT_TRUE(steps.empty());  // nothing before the coins arrive
    RunFor(4);
    EXPECT_THAT(steps, ::testing::ElementsAre(1, 2, 3, 4, 5));  // one per arriving coin
    CoinSpawner::Instance()->SpawnCoins({0, 0, 0}, 3, -4);  // a negative worth is refused
    RunFor(4);
    // Neither 3 * -4 nor one point per coin was added; the total is still that of the first five
    // coins.
    EXPECT_EQ(score().GameScore(), before + 5);
}

}  // namespace
}  // namespace shoptest
