/*
 * Forwards paid-impression callbacks from the advertisement mediation to the analytics backend.
 * The first instance survives scene changes and adds one handler per advertisement format in
 * Awake; each handler passes its arguments and format name to OnImpressionTrackedEvent, which
 * builds the parameters and logs them. OnDestroy takes the same handlers off again.
 */
#include "monetization/ControllerAdImpression.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "monetization/PublisherEvents.h"

namespace game {

void ControllerAdImpression::Awake() {
    // A later copy leaves before it listens, so its handler ids stay 0 and the first instance's
    // subscriptions are untouched.
    if (Instance) {
        gameObject().SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(gameObject());

    // The check only logs a bad status; the handlers below are added without waiting for its
    // answer.
    if (sdk::IAnalytics* analytics = brenvo_core::PublisherEvents::Backend()) {
        analytics->CheckDependencies([](int status) {
            if (status != 0) engine::Log::Error("Could not resolve all analytics dependencies: status " +
                                                std::to_string(status));
        });
    }
    Listen(sdk::MediationCallbacks::OnInterstitialAdRevenuePaid, "Fullscreen", _interstitialHandler);
    Listen(sdk::MediationCallbacks::OnRewardedAdRevenuePaid, "Rewarded Video", _rewardedHandler);
    Listen(sdk::MediationCallbacks::OnBannerAdRevenuePaid, "Banner", _bannerHandler);
}

// The id goes into the caller's field, where OnDestroy finds it for removal. The handler keeps
// adFormat as a bare pointer, so it must outlive the subscription; the string literals passed in
// Awake do.
void ControllerAdImpression::Listen(engine::Event<sdk::AdRevenuePaidArgs>& revenuePaid, const char* adFormat,
                                    engine::HandlerId& handler) {
    handler = revenuePaid.Add([this, adFormat](const void*, const sdk::AdRevenuePaidArgs& args) {
        OnImpressionTrackedEvent(args.adUnitId, args.adInfo, adFormat);
    });
}

void ControllerAdImpression::OnDestroy() {
    if (Instance.Get() != this) return;  // a removed copy never listened
    // The callbacks are process-wide and would otherwise call a dead object.
    sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Remove(_interstitialHandler);
    sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Remove(_rewardedHandler);
    sdk::MediationCallbacks::OnBannerAdRevenuePaid.Remove(_bannerHandler);
    Instance.Reset();
}

void ControllerAdImpression::OnImpressionTrackedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo,
                                                      const std::string& adFormat) {
    (void)adUnitId;  // the ad information names the unit
    sdk::IAnalytics* analytics = brenvo_core::PublisherEvents::Backend();
    if (!analytics) return;
    sdk::AnalyticsParams params;
    params.Set("ad_platform", AdPlatform);
    params.Set("ad_source", adInfo.networkName);
    params.Set("ad_unit_name", adInfo.adUnitIdentifier);
    params.Set("ad_format", adFormat);
    params.Set("value", adInfo.revenue);
    params.Set("currency", Currency);
    // Both events carry the same revenue, so adding up the two names would count each impression
    // twice.
    analytics->LogAdRevenue("ad_impression", params);
    analytics->LogAdRevenue("custom_ad_impression", params);
}

}  // namespace game
