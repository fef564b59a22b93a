// The local mediation network: what it accepts as keys, and what each mode
// does to loads, shows and results, seen through its events and its screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "platform/SimulatedMediation.h"

namespace {

using platform::AdsMode;
using platform::SimulatedAdScreen;
using platform::SimulatedMediation;
using sdk::RewardedResult;

// Drives a SimulatedMediation through an engine stepped by hand, so loads, shows and closings fall
// at known simulated times. Start builds the network for a mode, ties its events to a journal of
// short texts, calls Init and lets the first loads run. A test then shows an advertisement,
// advances frames, taps the close button of the SimulatedAdScreen and compares journal, results
// and revenue. Revenue arrives through sdk::MediationCallbacks, which is shared and not part of
// the network. The constants have the accepted forms: 86 characters for the key, 16 lowercase hex
// digits for a unit.
const std::string kKey(86, 'k');
const std::string kBanner = "0123456789abcdef";
const std::string kInter = "00000000000000aa";
const std::string kRewarded = "fedcba9876543210";

class NetworkTest : public ::testing::Test {
protected:
    NetworkTest() {
        engine.Scenes().Register("Game", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Game");
        engine.RunFrame(0.0f);
    }
    ~NetworkTest() override {
        sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Remove(_interRevenue);
        sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Remove(_rewardedRevenue);
    }

    // A network of `mode`, initialised and listened to.
    SimulatedMediation& Start(AdsMode mode) {
        // Replaces the network of an earlier call, so a reference returned before must not be used
        // again. The journal and the results are kept; a test clears what it wants to count
        // afresh.
        network = std::make_unique<SimulatedMediation>(mode, 7);
        // The generic second parameter lets one handler fit events with different argument types.
        // The text is kept as a bare pointer, so pass string literals.
        auto note = [this](const char* what) {
            return [this, what](const void*, const auto&) { journal.push_back(what); };
        };
        network->OnSdkInitialized.Add(note("initialised"));
        network->OnInterstitialLoaded.Add(note("inter loaded"));
        network->OnInterstitialFailed.Add(note("inter failed"));
        network->OnInterstitialShown.Add(note("inter shown"));
        network->OnInterstitialDismissed.Add(note("inter dismissed"));
        network->OnRewardedLoaded.Add(note("rewarded loaded"));
        network->OnRewardedFailed.Add(note("rewarded failed"));
        network->OnRewardedShown.Add(note("rewarded shown"));
        network->OnRewardedFailedToPlay.Add(note("rewarded failed to play"));
        network->OnRewardedReceivedReward.Add(note("rewarded received"));
        network->OnRewardedClosed.Add(note("rewarded closed"));
        network->OnBannerLoaded.Add(note("banner loaded"));
        network->OnBannerFailed.Add(note("banner failed"));
        network->SetRewardedResultCallback([this](RewardedResult r) { results.push_back(r); });
        _interRevenue = sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Add(
            [this](const void*, const sdk::AdRevenuePaidArgs& a) { revenue.push_back(a); });
        _rewardedRevenue = sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Add(
            [this](const void*, const sdk::AdRevenuePaidArgs& a) { revenue.push_back(a); });
        // Init comes after the handlers are in place, so the journal also holds the events of the
        // first loads.
        network->Init(kKey, {kRewarded}, {kBanner}, {kInter}, false);
        engine.RunFor(0.9f);  // initialised, and the first loads done
        return *network;
    }
    // A screen must exist, because the result is dereferenced directly. The registered scene adds
    // none itself, so call this after Start.
    SimulatedAdScreen& Screen() { return *engine.FindObjectOfType<SimulatedAdScreen>(); }
    bool CloseShown() { return Screen().closeButton->gameObject().ActiveInHierarchy(); }

    // Declared before network and therefore destroyed after it, so the engine is still alive while
    // the network goes.
    engine::Engine engine;
    std::unique_ptr<SimulatedMediation> network;
    std::vector<std::string> journal;
    std::vector<RewardedResult> results;
    std::vector<sdk::AdRevenuePaidArgs> revenue;

private:
    engine::HandlerId _interRevenue = 0, _rewardedRevenue = 0;
};

TEST(NetworkKeys, OnlyTheFormsThePlatformIssuesAreAccepted) {
    // 43 + 4 + 39 = 86 characters, with a capital, a digit, a hyphen and an underscore among them.
    EXPECT_TRUE(SimulatedMediation::IsValidAppKey(std::string(43, 'a') + "Z9-_" + std::string(39, 'b')));
    // One character short, one too many, then the right length with a character that is not
    // allowed, and an empty key.
    for (const std::string& key : {std::string(85, 'a'), std::string(87, 'a'), std::string(85, 'a') + "!",
                                   std::string(85, 'a') + " ", std::string()})
        EXPECT_FALSE(SimulatedMediation::IsValidAppKey(key)) << key;
    EXPECT_TRUE(SimulatedMediation::IsValidAdUnit("0123456789abcdef"));
    // Capitals, 15 digits, 17 digits, a letter past f, and nothing at all.
    for (const char* unit : {"0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "0123456789abcdeg", ""})
        EXPECT_FALSE(SimulatedMediation::IsValidAdUnit(unit)) << unit;
}

TEST_F(NetworkTest, ABrokenKeyOrUnitIsRefusedWithoutShowingIt) {
    SimulatedMediation refusing(AdsMode::Fill, 1);
    struct Case {
        std::string key, banner, inter, rewarded;
        const char* says;
    };
    // Exactly 16 characters long, so it is the characters and not the length that get it refused.
    const std::string badUnit = "not-a-unit-00000";
    for (const Case& c : {Case{"short-key", kBanner, kInter, kRewarded, "application key"},
                          Case{kKey, badUnit, kInter, kRewarded, "banner ad unit"},
                          Case{kKey, kBanner, badUnit, kRewarded, "interstitial ad unit"},
                          Case{kKey, kBanner, kInter, badUnit, "rewarded ad unit"}}) {
        try {
            // One value is wrong in each case and the others are good, so the message has to name
            // the right one. The same network is used throughout, so a refused Init must leave it
            // able to take another call.
            refusing.Init(c.key, {c.rewarded}, {c.banner}, {c.inter}, false);
            ADD_FAILURE() << c.says << " accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find("short-key"), std::string::npos) << what;
            EXPECT_EQ(what.find(badUnit), std::string::npos) << what;
        }
    }
    // Longer than the 0.9 s that Start allows, so an initialisation still under way after a
    // refusal would show.
    engine.RunFor(1.0f);
    EXPECT_FALSE(refusing.IsInitialized());
}

TEST_F(NetworkTest, InterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    SimulatedMediation& ads = Start(AdsMode::Fill);
    EXPECT_EQ(journal, (std::vector<std::string>{"initialised", "inter loaded", "rewarded loaded"}));
    ASSERT_TRUE(ads.IsInterstitialReady());
    journal.clear();

    ads.ShowInterstitial();
    EXPECT_TRUE(journal.empty());  // shown is reported on the next step
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"inter shown"}));
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].adUnitId, kInter);
    EXPECT_FALSE(revenue[0].adInfo.networkName.empty());
    EXPECT_GE(revenue[0].adInfo.revenue, 0.004);
    EXPECT_LE(revenue[0].adInfo.revenue, 0.02);
    EXPECT_TRUE(Screen().IsCovering());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // one advertisement at a time

    engine.Time().SetTimeScale(0);  // the game stands still; the network's clock does not
    // With the frame above, the video has run about 2.52 s here and 3.12 s after the next run, so
    // the close button has to appear between the two.
    engine.RunFor(2.5f);
    EXPECT_FALSE(CloseShown());
    engine.RunFor(0.6f);
    ASSERT_TRUE(CloseShown());
    EXPECT_TRUE(Screen().IsDoneWatching());
    Screen().closeButton->Click();
    // The dismissal is reported within Click itself, while the screen is only checked for being
    // gone after a further frame.
    EXPECT_EQ(journal.back(), "inter dismissed");
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Screen().IsCovering());
    // The time scale is still 0, so the next load also has to run on the network's own clock.
    engine.RunFor(0.6f);
    EXPECT_TRUE(ads.IsInterstitialReady());  // the next one is cached
}

TEST_F(NetworkTest, RewardedVideoClosedEarlyIsASkipAndWatchedToTheEndIsFinished) {
    SimulatedMediation& ads = Start(AdsMode::Fill);
    ads.ShowRewardedVideo();
    engine.RunFor(2.0f);
    // The button is offered before the video is over, which is what makes a skip possible.
    ASSERT_TRUE(CloseShown());
    EXPECT_FALSE(Screen().IsDoneWatching());
    Screen().closeButton->Click();
    EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Skipped}));

    engine.RunFor(0.6f);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    // Cleared after the reload, so the comparison below holds the events of the second video
    // alone.
    journal.clear();
    ads.ShowRewardedVideo();
    engine.RunFor(SimulatedMediation::RewardedSeconds + 0.2f);
    EXPECT_TRUE(Screen().IsDoneWatching());
    Screen().closeButton->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"rewarded shown", "rewarded received", "rewarded closed"}));
    // The results were not cleared, so the skip from the first video still stands in front.
    EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Skipped, RewardedResult::Finished}));
    // Both shows paid, the skipped one included.
    EXPECT_EQ(revenue.size(), 2u);
}

TEST_F(NetworkTest, ModesDecideWhatLoadsAndWhatPlays) {
    // Nothing ever fills: failures now and then, never a video.
    SimulatedMediation& empty = Start(AdsMode::NoFill);
    empty.LoadBanner();
    engine.RunFor(20.0f);
    EXPECT_FALSE(empty.IsInterstitialReady());
    EXPECT_FALSE(empty.IsRewardedVideoAvailable());
    // The journal covers about 21 s since Start. Interstitial loads are tried again after a
    // failure, whereas the one banner request fails once and is not repeated in that time.
    EXPECT_GE(std::count(journal.begin(), journal.end(), "inter failed"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "banner failed"), 1);

    // Rewarded videos load but fail to play, without covering the game.
    journal.clear();
    SimulatedMediation& failing = Start(AdsMode::Fail);
    ASSERT_TRUE(failing.IsRewardedVideoAvailable());
    failing.ShowRewardedVideo();
    engine.RunFrame(1.0f / 60.0f);
    // The network without fills gave no result, so this is the first entry although the list was
    // never cleared.
    EXPECT_EQ(results, (std::vector<RewardedResult>{RewardedResult::Failed}));
    EXPECT_EQ(journal.back(), "rewarded failed to play");
    EXPECT_FALSE(Screen().IsCovering());

    // Loads take seconds.
    SimulatedMediation& slow = Start(AdsMode::Slow);
    // Counting the 0.9 s in Start, the load is still under way at 3.9 s and done by 5.1 s.
    engine.RunFor(3.0f);
    EXPECT_FALSE(slow.IsInterstitialReady());
    engine.RunFor(1.2f);
    EXPECT_TRUE(slow.IsInterstitialReady());
    EXPECT_TRUE(slow.IsRewardedVideoAvailable());
}

}  // namespace
