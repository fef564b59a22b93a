/*
 * Checks how analytics events are built, filtered and sent, from a bag of typed parameters through
 * the static PublisherEvents calls to a backend. The AnalyticsLines tests write through
 * JsonlAnalytics and compare lines of the resulting file, while the Sender tests use a
 * RecordingAnalytics that keeps each call as short text. Paid impressions take a longer way: a
 * raised mediation callback reaches ControllerAdImpression, which reports it to the same backend.
 * The backend is installed by a static call, so both fixtures set their own in the constructor,
 * before a test sends anything.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MonetizationFixture.h"
#include "content/Managers.h"
#include "framework/Singleton.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/ControllerAdImpression.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"

namespace monetizationtest {
namespace {

using brenvo_core::BrenvoParams;
using brenvo_core::PublisherEvents;

// The output is grouped by type, whatever the order of the calls. Within a type the first Set of a
// name fixes its place: remaining_tile is set to 0, then b, then remaining_tile again to 3, and it
// still comes before b.
TEST(BrenvoParamsTest, ConvertsIntsThenDoublesThenStringsInTheOrderSet) {
    BrenvoParams bag = BrenvoParams::New().Set("status", "endGame").Set("ratio", 0.5).Set("remaining_tile", 0);
    bag.Set("b", 2).Set("remaining_tile", 3);  // replaced in place
    const sdk::AnalyticsParams params = bag.ConvertToParams();
    // Skips the first character of the description, which comes before the opening brace.
    EXPECT_EQ(RecordingAnalytics::Describe(&params).substr(1),
              "{remaining_tile=3,b=2,ratio=0.5,status=endGame}");
}

// The limit is four values for each type, counted separately. It is checked before the name is
// looked up, so even changing "a" is refused once the strings are full. That gives two string
// errors, for "e" and for the changed "a", but one each for ints and doubles.
TEST(BrenvoParamsTest, FifthValueOfATypeIsRefusedWithAnError) {
    engine::LogCapture log;
    BrenvoParams bag;
    for (const char* k : {"a", "b", "c", "d", "e"}) bag.Set(k, std::string(k));
    bag.Set("a", "changed");  // a full type refuses even a name it holds
    for (const char* k : {"a", "b", "c", "d", "e"}) bag.Set(k, 1);
    bag.Set("x", 1.0).Set("y", 2.0).Set("z", 3.0).Set("w", 4.0).Set("v", 5.0);
    EXPECT_EQ(bag.stringVals.size(), 4u);
    // The refused change left the old value in place.
    EXPECT_EQ(bag.stringVals[0].second, "a");
    EXPECT_EQ(bag.intVals.size(), 4u);
    EXPECT_EQ(bag.doubleVals.size(), 4u);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "You cannot set more than 4 string values for event parameters.",
                                "You cannot set more than 4 string values for event parameters.",
                                "You cannot set more than 4 int values for event parameters.",
                                "You cannot set more than 4 double values for event parameters.",
                            }));
}

class AnalyticsLines : public MonetizationFixture {
protected:
    AnalyticsLines() {
        // The member path is declared further down but is initialised before the constructor body
        // runs, so it can be used here.
        PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(path));
        // Two steps of a quarter second add up to exactly 0.5 in binary, so the time can be
        // compared as text in the expected lines.
        engine.RunFrame(0.25f);
        engine.RunFrame(0.25f);  // game time 0.5
    }
    std::string path = engine::DataFolder::File("analytics.jsonl");
};

TEST_F(AnalyticsLines, NamedEventsWithAndWithoutABag) {
    // No game manager is registered in this test, so the events carry level -1.
    PublisherEvents::BrenvoEvent(game::EventKeys::TutorialStarted);
    PublisherEvents::BrenvoEvent(game::EventKeys::OnReplayButtonPressed,
                                 BrenvoParams::New().Set("status", "endGame").Set("remaining_tile", 0).Set("x", 1.25));
    PublisherEvents::BrenvoEvent(game::EventKeys::OnSoundButtonClicked, BrenvoParams::New().Set("status", "\xff"));
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
        R"({"time":0.5,"type":"event","name":"tutorial_started","level":-1})",
        R"({"time":0.5,"type":"event","name":"replay_button_pressed","level":-1,)"
        R"("params":{"remaining_tile":0,"x":1.25,"status":"endGame"}})",
        // Bytes that are not UTF-8 do not stop the line being written.
        R"({"time":0.5,"type":"event","name":"sound_button_clicked","level":-1,"params":{"status":"�"}})",
    }));
}

TEST_F(AnalyticsLines, LevelNotificationsAndAttribution) {
    // Level 10 is a milestone, so starting it writes an attribution line right after its own.
    // Completing the same level does not send the token again, and level 11 sends none.
    PublisherEvents::LevelStarted(10);
    PublisherEvents::LevelCompleted(10);
    PublisherEvents::LevelStarted(11);
    PublisherEvents::LevelFailed(11);
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
        R"({"time":0.5,"type":"level_started","level":10})",
        R"({"time":0.5,"type":"attribution","token":"lvl010"})",
        R"({"time":0.5,"type":"level_completed","level":10,"params":{}})",
        R"({"time":0.5,"type":"level_started","level":11})",
        R"({"time":0.5,"type":"level_failed","level":11})",
    }));
}

TEST_F(AnalyticsLines, EveryPaidImpressionIsReportedTwice) {
    scene().CreateObject("AdImpression").AddComponent<game::ControllerAdImpression>();
    // One raise gives two lines that differ only in the event name. The text "game_end" is not
    // passed on in either of them.
    sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Raise(nullptr, {"unit-1", {"unit-1", "NetA", "game_end", 0.0125}});
    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
        R"({"time":0.5,"type":"ad_revenue","name":"ad_impression","params":{"ad_platform":"Tandor",)"
        R"("ad_source":"NetA","ad_unit_name":"unit-1","ad_format":"Rewarded Video","value":0.0125,"currency":"USD"}})",
        R"({"time":0.5,"type":"ad_revenue","name":"custom_ad_impression","params":{"ad_platform":"Tandor",)"
        R"("ad_source":"NetA","ad_unit_name":"unit-1","ad_format":"Rewarded Video","value":0.0125,"currency":"USD"}})",
    }));
}

TEST_F(AnalyticsLines, LinesAreAppendedToWhatEarlierRunsWrote) {
    PublisherEvents::BrenvoEvent("first");
    // A second backend on the same path stands for a new run. If opening the file cleared it, only
    // one line would be left.
    PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(path));
    PublisherEvents::BrenvoEvent("second");
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"second\""), std::string::npos);
}

// ---- What the sender does around the SDK --------------------------------

class Sender : public MonetizationFixture {
protected:
    Sender() { PublisherEvents::UseBackend(analytics); }
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(Sender, EventsCarryTheStoredLevelOnceAGameManagerIsRegistered) {
    // Starts from an empty registry, so the first event has no level to report and carries -1.
    // Once the managers exist the level is 0 until one is stored.
    brenvo_core::Singleton::RemoveAll();
    PublisherEvents::BrenvoEvent("before");
    content::AddManagers(scene());
    PublisherEvents::BrenvoEvent("no_level_yet");
    engine.Preferences().SetInt("CURRENT_LEVEL", 6);
    PublisherEvents::BrenvoEvent("stored");
    // The last argument is subtracted from the stored level: 6 - 2 = 4.
    PublisherEvents::BrenvoEvent("decreased", nullptr, 2);
    // Leaves the registry empty for the tests that follow.
    brenvo_core::Singleton::RemoveAll();
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"event before -1", "event no_level_yet 0", "event stored 6",
                                                          "event decreased 4"}));
}

TEST_F(Sender, FirstLevelStartOfAnInstallStoresOneThenItsOwnNumber) {
    PublisherEvents::LevelStarted(6);
    // The fallback of -5 cannot be mistaken for a stored level. With nothing stored before,
    // starting level 6 stores 1, although the event itself reports 6. From then on starting,
    // completing and failing a level each store the number they were given.
    EXPECT_EQ(engine.Preferences().GetInt("CURRENT_LEVEL", -5), 1);
    PublisherEvents::LevelStarted(7);
    EXPECT_EQ(engine.Preferences().GetInt("CURRENT_LEVEL", -5), 7);
    PublisherEvents::LevelCompleted(8);
    EXPECT_EQ(engine.Preferences().GetInt("CURRENT_LEVEL", -5), 8);
    PublisherEvents::LevelFailed(9);
    EXPECT_EQ(engine.Preferences().GetInt("CURRENT_LEVEL", -5), 9);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"started 6", "started 7", "completed 8 {}", "failed 9"}));
}

TEST_F(Sender, OnlyMilestoneLevelsSendAttribution) {
    // The neighbours 9 and 11 show that only exact matches count, and 60 shows that the milestones
    // end at 50.
    for (int level : {9, 10, 11, 20, 30, 40, 50, 60}) PublisherEvents::CheckAttributionLevel(level);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"attribution lvl010", "attribution lvl020",
                                                          "attribution lvl030", "attribution lvl040",
                                                          "attribution lvl050"}));
    // Goes through the whole table, so a token added later is also held to six lower-case letters
    // or digits.
    for (const auto& [level, token] : PublisherEvents::AttributionDict()) {
        SCOPED_TRACE(level);
        ASSERT_EQ(token.size(), 6u);
        for (char ch : token) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'));
    }
}

TEST_F(Sender, DebugEventsFollowTheRemoteSwitch) {
    // Without a remote value the debug switch is off and the event is dropped silently.
    PublisherEvents::BrenvoEventDebug(game::MonetizationEventKeys::InterAdStatus,
                                      BrenvoParams::New().Set("desc", "Inter ad shown."));
    EXPECT_TRUE(analytics->calls.empty());

    // The switch takes effect for the next event, with nothing to restart in between.
    brenvo_core::PublisherExtension::UseRemoteConfig(
        sdk::JsonRemoteConfig::Parse(R"({"mt_enable_ads_debug": true})", "test"));
    PublisherEvents::BrenvoEventDebug(game::MonetizationEventKeys::InterAdStatus,
                                      BrenvoParams::New().Set("desc", "Inter ad shown."));
    PublisherEvents::BrenvoEventDebug(game::MonetizationEventKeys::InterTimerDebug);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"event DEBUG_inter_ad_status -1 {desc=Inter ad shown.}",
                                                          "event DEBUG_inter_timer -1"}));
}

// ---- The impression reporter ----------------------------------------------

TEST_F(Sender, ALaterReporterRemovesItselfAndTheFirstSurvivesSceneLoads) {
    // Every load of this scene creates another reporter, which is how the second one comes about.
    engine.Scenes().Register("Other", [](engine::Scene& s) {
        s.CreateObject("AdImpression").AddComponent<game::ControllerAdImpression>();
    });
    engine.Scenes().LoadScene("Other");
    engine.RunFrame(0.1f);
    // The object is in the persistent scene, so this pointer stays valid across the second load.
    game::ControllerAdImpression* first = game::ControllerAdImpression::Instance.Get();
    ASSERT_NE(first, nullptr);
    engine.Scenes().LoadScene("Other");  // brings a second reporter
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(game::ControllerAdImpression::Instance.Get(), first);
    EXPECT_EQ(engine.ActiveScene()->Find("AdImpression"), nullptr);  // the copy is gone
    EXPECT_EQ(engine.Scenes().PersistentScene().FindObjectsOfType<game::ControllerAdImpression>().size(), 1u);
    // One handler per callback shows that the removed copy left no subscription behind. A leftover
    // one would report every impression twice as often.
    EXPECT_EQ(sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Count(), 1u);
    EXPECT_EQ(sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Count(), 1u);
    EXPECT_EQ(sdk::MediationCallbacks::OnBannerAdRevenuePaid.Count(), 1u);

    sdk::MediationCallbacks::OnBannerAdRevenuePaid.Raise(nullptr, {"b", {"b", "NetB", "", 0.5}});
    sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Raise(nullptr, {"i", {"i", "NetI", "", 1.0}});
    // Two impressions with two events each. The banner was raised first, so it holds entries 0 and
    // 1, and the interstitial starts at entry 2.
    ASSERT_EQ(analytics->calls.size(), 4u);
    EXPECT_EQ(analytics->calls[0],
              "revenue ad_impression {ad_platform=Tandor,ad_source=NetB,ad_unit_name=b,ad_format=Banner,value=0.5,"
              "currency=USD}");
    EXPECT_NE(analytics->calls[2].find("ad_format=Fullscreen"), std::string::npos);

    // The callbacks are static and outlive the component, so it has to unsubscribe when destroyed;
    // otherwise a later impression would call into a dead object.
    engine::Destroy(first->gameObject());
    engine.RunFrame(0.1f);
    EXPECT_FALSE(game::ControllerAdImpression::Instance);
    EXPECT_TRUE(sdk::MediationCallbacks::OnBannerAdRevenuePaid.Empty());
}

TEST_F(Sender, FailedDependencyCheckIsLoggedAndImpressionsStillGo) {
    // Set before the component is added, because the check runs at that moment: the error is
    // expected below without a single frame in between.
    analytics->dependencyStatus = 2;
    scene().CreateObject("AdImpression").AddComponent<game::ControllerAdImpression>();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("status 2"), std::string::npos);
    sdk::MediationCallbacks::OnBannerAdRevenuePaid.Raise(nullptr, {"b", {"b", "NetB", "", 0.5}});
    // The usual two events for one impression; the failed check does not hold them back.
    EXPECT_EQ(analytics->calls.size(), 2u);
}

}  // namespace
}  // namespace monetizationtest
