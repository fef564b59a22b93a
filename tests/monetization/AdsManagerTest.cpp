// The advertisement manager against a scripted mediation SDK: the
// interstitial timer and its switches, rewarded results, the banner, start-up
// and the pause of game time while an advertisement shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MonetizationFixture.h"
#include "engine/GameObject.h"
#include "monetization/AdsManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/ObjectOpenerAdReward.h"

namespace monetizationtest {
namespace {

using brenvo_core::PublisherEvents;
using game::AdsManager;
using sdk::RewardedResult;

// Does what it is told and writes down what it was asked.
class ScriptedSdk : public sdk::IMediationSdk {
public:
    void Init(const std::string& appKey, const std::vector<std::string>&, const std::vector<std::string>&,
              const std::vector<std::string>&, bool debug) override {
        // Recorded before the possible throw, so a failed start still counts as an attempt. The
        // key and the debug flag are stored only when Init succeeds.
        calls.push_back("init");
        if (throwOnInit) throw std::invalid_argument("Tandor Ads: the application key is not valid");
        initKey = appKey;
        initDebug = debug;
    }
    // The callback is kept so that a test can play the SDK's part and answer a video itself by
    // calling network->result(...).
    void SetRewardedResultCallback(RewardedResultCallback callback) override { result = std::move(callback); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("show interstitial"); }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void ShowRewardedVideo() override { calls.push_back("show rewarded"); }
    void LoadBanner() override { calls.push_back("load banner"); }
    // The unit becomes part of the record, so a banner for unit b is found as "show banner b".
    void ShowBanner(const std::string& unit) override { calls.push_back("show banner " + unit); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void DestroyBanner() override { calls.push_back("destroy banner"); }

    // Compares whole entries, not beginnings: counting "show banner" would not find "show banner
    // b".
    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }

    bool throwOnInit = false;
    bool interstitialReady = true;
    bool rewardedReady = true;
    std::string initKey;
    // Starts as true so that the false expected after Init can only have come from the manager's
    // argument.
    bool initDebug = true;
    RewardedResultCallback result;
    std::vector<std::string> calls;
};

// Keeps the outcomes in a list and not as a single flag, so a reward that is answered twice shows
// as two entries.
class CountingReward : public game::IAdReward {
public:
    void OnReward() override { outcomes.push_back("reward"); }
    void OnRewardFailed() override { outcomes.push_back("failed"); }
    void OnRewardSkipped() override { outcomes.push_back("skipped"); }
    std::string GetRewardName() const override { return "Test"; }
    float GetRewardAmount() const override { return 0; }
    std::vector<std::string> outcomes;
};

class AdsManagerTest : public MonetizationFixture {
protected:
    AdsManagerTest() {
        sdk::Mediation::Use(network);
        PublisherEvents::UseBackend(analytics);
    }
    // The SDK is registered globally, so it is taken out again and does not stay in use after the
    // test.
    ~AdsManagerTest() override { sdk::Mediation::Use(nullptr); }

    // Remote values for this case; call before the manager reads any.
    void Remote(const std::string& json) {
        brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(json, "test"));
    }
    // A manager whose SDK has initialised; the timer runs.
    AdsManager& Manager(bool startTimer = true) {
        auto& ads = scene().CreateObject("AdsManager").AddComponent<AdsManager>();
        // The keys must be set before the first frame, because that frame runs Start, which begins
        // the initialisation.
        ads.SetAdKeys("key", {"banner"}, {"inter"}, {"rewarded"});
        engine.RunFrame(1.0f / 60.0f);  // Start: the init routine waits its delay
        // Long enough to pass the default start-up delay, so Init has been called by the time the
        // next line answers it.
        engine.RunFor(1.1f);
        // The scripted SDK raises no events by itself, so the helper announces the finished
        // initialisation in its place.
        network->OnSdkInitialized.Raise(network.get(), {"config"});
        // Started last, so the timer stands at zero when the test receives the manager, and the
        // times in the tests count from there.
        if (startTimer) ads.StartInterAdTimer();
        return ads;
    }
    // Managers live in the scene kept across loads.
    void DestroyManagers() {
        // Needed between the cases of a loop: an old manager would otherwise go on running beside
        // the new one.
        for (auto* old : engine.Scenes().PersistentScene().FindObjectsOfType<AdsManager>())
            engine::Destroy(old->gameObject());
        engine.RunFrame(0.0f);
    }
    // Runs frames of exactly `step` seconds until `seconds` have passed.
    void Play(float seconds, float step = 0.25f) {
        // The small margin keeps rounding in the sum from adding an extra frame. The default step
        // of 0.25 is exact in binary, so Play(2.0f) runs eight frames and the timer can be
        // compared with plain numbers.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.RunFrame(step);
    }
    // Takes only the names of the recorded events. An entry starts with "event ", six characters,
    // and the name runs from there to the next space. If there is no further space, the length is
    // larger than the text and substr() takes the rest.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const std::string& call : analytics->calls)
            if (call.rfind("event ", 0) == 0) names.push_back(call.substr(6, call.find(' ', 6) - 6));
        return names;
    }
    // Returns the complete entries, parameters included, for tests that look beyond the event
    // name.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : analytics->calls)
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }

    std::shared_ptr<ScriptedSdk> network = std::make_shared<ScriptedSdk>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(AdsManagerTest, InterstitialIsTriedFromThirtySecondsOnEveryFrameUntilOneShows) {
    Remote(R"({"mt_enable_ads_debug": true})");
    AdsManager& ads = Manager();
    // With no advertisement ready, the timer can pass its limit and the test can see that it keeps
    // counting: 29.5 s and 2 s give 31.5 s.
    network->interstitialReady = false;
    Play(29.5f);
    EXPECT_FALSE(ads.CanTriggerInterAd());
    Play(2.0f);  // due, but nothing is ready: retried, nothing shown
    EXPECT_EQ(network->Count("show interstitial"), 0u);
    EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), 31.5f);

    network->interstitialReady = true;
    // Drops the records of start-up and waiting, so the list compared below holds just the events
    // of this one showing.
    analytics->calls.clear();
    Play(0.25f);
    EXPECT_EQ(network->Count("show interstitial"), 1u);
    EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), 0.0f);
    // The showing resets the timer a second time. The first reset came with the request, at 31.5 +
    // 0.25 = 31.75 s, reported as 32; this one finds the timer at 0 and names its caller.
    network->OnInterstitialShown.Raise(network.get(), {"inter"});
    EXPECT_EQ(Events(), (std::vector<std::string>{"DEBUG_inter_timer", "DEBUG_inter_ad_status", "DEBUG_inter_timer",
                                                  "inter_ad_impression"}));
    const auto resets = CallsStartingWith("event DEBUG_inter_timer");
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_NE(resets[0].find("time_before_reset=32,called_from=}"), std::string::npos) << resets[0];
    EXPECT_NE(resets[1].find("time_before_reset=0,called_from=Inter shown}"), std::string::npos) << resets[1];
    Play(29.0f);
    EXPECT_EQ(network->Count("show interstitial"), 1u);  // counting again from zero
}

TEST_F(AdsManagerTest, StoppedTimerKeepsItsValueAndPausedTimerKeepsCounting) {
    AdsManager& ads = Manager();
    Play(25.0f);
    // Stopping freezes the value: a minute later it is still 25 s, and starting again continues
    // from there and not from zero.
    ads.StopInterAdTimer();
    Play(60.0f);
    EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), 25.0f);
    ads.StartInterAdTimer();
    // Pausing holds back the advertisement but not the clock, so 25 s become 35 s, past the limit,
    // with nothing shown.
    ads.PauseInterAd();
    Play(10.0f);
    EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), 35.0f);
    EXPECT_EQ(network->Count("show interstitial"), 0u);
    ads.ResumeInterAd();
    Play(0.5f);  // overdue: plays at once
    EXPECT_EQ(network->Count("show interstitial"), 1u);
}

// Trigger points on: a due interstitial waits for a trigger point, unless
// instant play is on and the timer passes its second threshold.
TEST_F(AdsManagerTest, TriggerPointsHoldADueInterstitialUntilInstantPlay) {
    struct Case {
        const char* remote;
        float playAt;  // 0: never within 100 s
    };
    for (const Case& c : {Case{R"({"mt_enable_ad_trigger_points": true})", 0.0f},
                          Case{R"({"mt_enable_ad_trigger_points": true, "mt_enable_inter_ad_trigger_instant_play": true})",
                               90.0f}}) {
        SCOPED_TRACE(c.remote);
        // The remote values must be in place before Manager() creates the next manager, which
        // reads them.
        Remote(c.remote);
        DestroyManagers();
        // The SDK object is shared by both cases, so its record is cleared or the first case's
        // showing would count in the second.
        network->calls.clear();
        AdsManager& ads = Manager();
        Play(30.0f);
        EXPECT_TRUE(ads.CanTriggerInterAd());
        // Stays 0 when nothing is shown, which is also how the table writes "never", so one
        // comparison serves both cases.
        float shownAt = 0;
        // Goes on in half seconds from the 30 s already played and stops at the first showing. In
        // the second case the step that starts at t = 89.5 shows it, and shownAt becomes 90.
        for (float t = 30.0f; t < 100.0f && !shownAt; t += 0.5f) {
            Play(0.5f);
            if (network->Count("show interstitial")) shownAt = t + 0.5f;
        }
        EXPECT_FLOAT_EQ(shownAt, c.playAt);
        if (!c.playAt) {
            EXPECT_TRUE(ads.CanTriggerInterAd());  // still waiting for a trigger point
            ads.PlayInterAd();                      // what a trigger point does
            EXPECT_EQ(network->Count("show interstitial"), 1u);
        }
        Play(0.5f);  // the timer is below the threshold again
        EXPECT_FALSE(ads.CanTriggerInterAd());
    }
}

TEST_F(AdsManagerTest, FinishedVideoRewardsOnceAndResetsTheTimerFailedAndSkippedDoNot) {
    AdsManager& ads = Manager();
    struct Case {
        RewardedResult result;
        const char* outcome;
        bool resetsTimer;
    };
    for (const Case& c : {Case{RewardedResult::Finished, "reward", true}, Case{RewardedResult::Failed, "failed", false},
                          Case{RewardedResult::Skipped, "skipped", false}}) {
        SCOPED_TRACE(c.outcome);
        // The finished video resets the timer from 10 to 0; the failed one then leaves it at 10
        // and the skipped one at 20. It stays below 30 throughout, so no interstitial gets in
        // between.
        Play(10.0f);
        const float before = ads.InterAdCurrentTimer();
        auto reward = std::make_shared<CountingReward>();
        ads.PlayRewardedAd(reward);
        // The manager holds the very object it was given, from the request onwards.
        EXPECT_EQ(ads.CurrentAdReward(), reward.get());
        network->result(c.result);
        network->result(c.result);  // a second answer for the same video grants nothing
        EXPECT_EQ(reward->outcomes, (std::vector<std::string>{c.outcome}));
        EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), c.resetsTimer ? 0.0f : before);
        EXPECT_EQ(ads.CurrentAdReward(), reward.get());  // kept afterwards
    }
    EXPECT_EQ(network->Count("show rewarded"), 3u);

    // No video: nothing plays and the reward hears nothing, now or later.
    network->rewardedReady = false;
    // The refused request must not leave this reward waiting, or the answer raised next would be
    // credited to it.
    auto unheard = std::make_shared<CountingReward>();
    ads.PlayRewardedAd(unheard);
    network->result(RewardedResult::Finished);
    EXPECT_TRUE(unheard->outcomes.empty());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdsManagerTest, GameStandsStillWhileAnAdvertisementShowsAndGetsItsSpeedBack) {
    AdsManager& ads = Manager();
    // Half speed and not normal speed, so the checks can tell a restored speed from one simply set
    // back to 1.
    engine.Time().SetTimeScale(0.5f);
    std::vector<std::string> actions;
    ads.InterOpenedAction = [&] { actions.push_back("inter opened"); };
    ads.RewardedClosedAction = [&] { actions.push_back("rewarded closed"); };

    network->OnInterstitialShown.Raise(network.get(), {"inter"});
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.0f);
    EXPECT_TRUE(game::GameLauncher::IsGamePaused());
    // Frames still run during the advertisement, but at time scale 0 they add nothing, so 40 s of
    // them leave the timer where it was.
    const float timer = ads.InterAdCurrentTimer();
    Play(40.0f);
    EXPECT_FLOAT_EQ(ads.InterAdCurrentTimer(), timer);  // no play time passes under an advertisement
    network->OnRewardedShown.Raise(network.get(), {"rewarded"});  // a second cover keeps the saved speed
    // The first closing already restores the speed, although the interstitial has not been
    // dismissed. Had the second cover saved the scale it found, which was 0, the game would stay
    // still here.
    network->OnRewardedClosed.Raise(network.get(), {"rewarded"});
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.5f);
    EXPECT_FALSE(game::GameLauncher::IsGamePaused());
    // A closing that comes after the speed is restored must change nothing and leaves it at 0.5.
    network->OnInterstitialDismissed.Raise(network.get(), {"inter"});
    EXPECT_FLOAT_EQ(engine.Time().TimeScale(), 0.5f);
    EXPECT_EQ(actions, (std::vector<std::string>{"inter opened", "rewarded closed"}));
}

TEST_F(AdsManagerTest, StartUpWaitsItsDelayThenInitialisesAndLoadsTheBanner) {
    struct Case {
        const char* remote;
        bool initOnFirstStep;
        bool banner;
    };
    for (const Case& c : {Case{"{}", false, true}, Case{R"({"mt_delay_ads_init_duration": 0})", true, true},
                          Case{R"({"mt_enable_banner_ad": false})", false, false}}) {
        SCOPED_TRACE(c.remote);
        Remote(c.remote);
        DestroyManagers();
        // A new SDK object for each case starts with an empty record and registers none of the
        // earlier handlers.
        network = std::make_shared<ScriptedSdk>();
        sdk::Mediation::Use(network);

        auto& ads = scene().CreateObject("AdsManager").AddComponent<AdsManager>();
        ads.SetAdKeys("the-key", {"b"}, {"i"}, {"r"});
        engine.RunFrame(0.05f);
        engine.RunFrame(0.05f);  // started, a tenth of a second in
        // After a tenth of a second only the case with a delay of 0 has called Init; the default
        // delay is still running in the others.
        EXPECT_EQ(network->Count("init"), c.initOnFirstStep ? 1u : 0u);
        engine.RunFor(1.1f);
        ASSERT_EQ(network->Count("init"), 1u);
        EXPECT_EQ(network->initKey, "the-key");
        EXPECT_FALSE(network->initDebug);
        // Having called Init is not enough: the manager counts as initialised only once the SDK
        // raises its event.
        EXPECT_FALSE(ads.IsAdsInit());
        network->OnSdkInitialized.Raise(network.get(), {"config"});
        EXPECT_TRUE(ads.IsAdsInit());
        EXPECT_EQ(network->Count("load banner"), c.banner ? 1u : 0u);
        EXPECT_EQ(ads.OnAdsDisabled.Count(), c.banner ? 1u : 0u);
        network->OnBannerLoaded.Raise(network.get(), {"b"});
        // The loaded event alone makes the banner show, so this holds also for the case whose
        // switch kept the manager from asking for one.
        EXPECT_EQ(network->Count("show banner b"), 1u);
    }
}

TEST_F(AdsManagerTest, SdkThatCannotStartIsReportedAndTheGameGoesOn) {
    network->throwOnInit = true;
    testing::internal::CaptureStdout();
    // The helper raises the initialised event even though Init threw, and the zero counts below
    // show that this does not get advertisements playing.
    AdsManager& ads = Manager();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the application key is not valid"), std::string::npos) << out;
    EXPECT_EQ(out.find("key\n"), std::string::npos);  // the key itself is never printed
    // Well past the 30 s at which an interstitial would normally be due.
    Play(40.0f);
    ads.PlayRewardedAd(std::make_shared<CountingReward>());
    EXPECT_EQ(network->Count("show interstitial"), 0u);
    EXPECT_EQ(network->Count("show rewarded"), 0u);

    sdk::Mediation::Use(nullptr);  // no SDK at all
    // The manager from the first half is removed, so the next output comes only from one that
    // starts without an SDK.
    DestroyManagers();
    testing::internal::CaptureStdout();
    Manager();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no mediation SDK"), std::string::npos);
}

TEST_F(AdsManagerTest, ObjectOpenerOpensAndClosesItsObjectsOnAFinishedVideo) {
    AdsManager& ads = Manager();
    engine::GameObject& door = scene().CreateObject("Door");
    engine::GameObject& wall = scene().CreateObject("Wall");
    // The door starts inactive and the wall active, so each of them has to change for the checks
    // below to hold.
    door.SetActive(false);
    auto& opener = scene().CreateObject("Opener").AddComponent<game::ObjectOpenerAdReward>();
    opener.openOnPurchase.push_back(&door);
    opener.closeOnPurchase.push_back(&wall);
    int completed = 0;
    opener.OnComplete.Add([&](const void*, const engine::EventArgs&) { ++completed; });
    // A Ref reads as false once its object is destroyed, which lets the test ask about the opener
    // without touching the dead object through the plain reference.
    engine::Ref<game::ObjectOpenerAdReward> alive = &opener;

    opener.CheckAd();
    network->result(RewardedResult::Finished);
    // A frame of zero length carries out the removal without letting any game time pass.
    engine.RunFrame(0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(door.ActiveSelf());
    EXPECT_FALSE(wall.ActiveSelf());
    EXPECT_FALSE(alive);  // removed itself

    // A result after its object is gone reaches nobody.
    auto& late = scene().CreateObject("Late").AddComponent<game::ObjectOpenerAdReward>();
    // The video is requested while the object is alive, and the object is destroyed before the
    // answer arrives.
    late.CheckAd();
    engine::Destroy(late.gameObject());
    engine.RunFrame(0.0f);
    network->result(RewardedResult::Finished);
    // The manager still holds a reward after the object is gone, so a non-null CurrentAdReward()
    // does not mean that its receiver is alive.
    EXPECT_NE(ads.CurrentAdReward(), nullptr);
}

// The game's breaks: a due interstitial waits while the game says no, and
// while none is registered; it opens on the first frame the game says yes.
TEST_F(AdsManagerTest, ADueInterstitialWaitsForTheGamesBreak) {
    // Plays the game's part: now is the answer to whether this is a break, and opened counts how
    // often the manager reports an advertisement opening.
    struct Breaks : game::IInterAdBreak {
        bool IsInterAdBreak() const override { return now; }
        void OnInterAdOpened() override { ++opened; }
        bool now = false;
        int opened = 0;
    } breaks;
    AdsManager& ads = Manager();
    ads.waitForInterAdBreak = true;
    Play(31.0f);  // due, nothing registered: waits
    EXPECT_TRUE(ads.IsInterAdWaitingForBreak());
    ads.SetInterAdBreak(&breaks);
    // The timer reaches 31 + 5 = 36 s while the game keeps saying no, so being overdue does not
    // override the game's answer.
    Play(5.0f);
    EXPECT_EQ(network->Count("show interstitial"), 0u);
    EXPECT_GE(ads.InterAdCurrentTimer(), 35.0f);  // the timer kept counting
    breaks.now = true;
    // A single frame is enough, because the overdue interstitial is tried again on each frame.
    Play(0.25f);
    EXPECT_EQ(network->Count("show interstitial"), 1u);
    EXPECT_EQ(breaks.opened, 1);
    EXPECT_FALSE(ads.IsInterAdWaitingForBreak());
    // No shown event has been raised in this test, so the manager counts the advertisement as
    // showing from the request on.
    EXPECT_TRUE(ads.IsAdShowing());
    // The manager was given the address of a local object and outlives it, so the registration
    // must be cleared before breaks goes out of scope.
    ads.ClearInterAdBreak(&breaks);
}

}  // namespace
}  // namespace monetizationtest
