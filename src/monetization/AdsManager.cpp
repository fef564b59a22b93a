/*
 * Drives the mediation SDK from start-up to teardown: after a remotely set delay InitAds connects
 * to it, and the SDK's initialised event adds the status handlers and loads the banner. Each frame
 * InterAdCheck advances a timer and may ask PlayInterAd for an interstitial; the SDK's shown and
 * dismissed events then pause and resume the game. Rewarded videos share that pause path, while
 * their result goes to the reward kept by PlayRewardedAd. Event handlers added through Listen are
 * recorded in _unsubscribe, which OnDestroy runs.
 */
#include "monetization/AdsManager.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "engine/Engine.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/PublisherEvents.h"
#include "monetization/RemoteSettings.h"

namespace game {
namespace {

using brenvo_core::BrenvoParams;
using brenvo_core::PublisherEvents;

void Debug(const char* event, const BrenvoParams& params) { PublisherEvents::BrenvoEventDebug(event, params); }
BrenvoParams Desc(const char* text) { return BrenvoParams::New().Set("desc", text); }

}  // namespace

// Only stores the values. InitAds hands them to the SDK, so set them before the delay in StartUp
// has passed; a later call reaches the SDK only if InitAds runs again.
void AdsManager::SetAdKeys(std::string appKey, std::vector<std::string> bannerAdUnits,
                           std::vector<std::string> interstitialAdUnits,
                           std::vector<std::string> rewardedVideoAdUnits) {
    _appKey = std::move(appKey);
    _bannerAdUnits = std::move(bannerAdUnits);
    _interstitialAdUnits = std::move(interstitialAdUnits);
    _rewardedVideoAdUnits = std::move(rewardedVideoAdUnits);
}

// A later copy destroys its whole game object and leaves _instance alone. Start and OnDestroy
// compare against _instance, so the copy neither starts the SDK nor undoes the first manager's
// work.
void AdsManager::Awake() {
    if (_instance) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    if (_instance != this) return;
    StartRoutine(StartUp());
}

engine::Routine AdsManager::StartUp() {
    const float delay = RemoteSettings::DelayAdsInitDuration.Get();
    // A delay of 0 skips the wait and goes straight to InitAds.
    if (delay != 0.0f) co_await engine::WaitForSeconds{delay};
    InitAds();
}

void AdsManager::OnDestroy() {
    if (_instance != this) return;
    Unsubscribe();
    // A manager that goes while an advertisement pauses the game gives the time back.
    if (_gamePausedByAd) ResumeGame();
    _instance = nullptr;
}

void AdsManager::Update() { InterAdCheck(); }

// ---- Start-up ---------------------------------------------------------------

template <typename Args>
void AdsManager::Listen(engine::Event<Args>& event, std::function<void(const Args&)> handler) {
    // The id is the only handle for taking this handler off again, so the remover below captures
    // it.
    const engine::HandlerId id = event.Add([handler = std::move(handler)](const void*, const Args& args) { handler(args); });
    // The SDK outlives scenes and engines; the event is one of its members.
    std::weak_ptr<sdk::IMediationSdk> owner = _sdk;
    // The remover holds a reference to a member of the SDK, so it first checks through the weak
    // pointer that the SDK still exists.
    _unsubscribe.push_back([owner, &event, id] {
        if (owner.lock()) event.Remove(id);
    });
}

void AdsManager::Unsubscribe() {
    for (auto& remove : _unsubscribe) remove();
    _unsubscribe.clear();
    // OnAdsDisabled belongs to this manager and not to the SDK, so its handler is not in
    // _unsubscribe and has its own id and flag.
    if (_bannerStopHooked) OnAdsDisabled.Remove(_bannerStopHandler);
    _bannerStopHooked = false;
    _statusHandlersSubscribed = false;
}

// A missing SDK and an exception thrown by one of the calls end in the same state: listeners
// removed and _sdk null, which the other methods test before they use it.
void AdsManager::InitAds() {
    try {
        _sdk = sdk::Mediation::Shared();
        if (!_sdk) throw std::runtime_error("Tandor Ads: no mediation SDK is installed; advertisements are off.");
        sdk::IMediationSdk& sdk = *_sdk;
        sdk.Init(_appKey, _rewardedVideoAdUnits, _bannerAdUnits, _interstitialAdUnits, false);
        sdk.SetRewardedResultCallback([this](sdk::RewardedResult result) { RewardedAdResultCallback(result); });
        Listen<sdk::SdkInitializedArgs>(sdk.OnSdkInitialized, [this](const sdk::SdkInitializedArgs& args) {
            OnTandorAdsSdkInitializedEvent(args.configuration);
        });
        // This handler puts a loaded banner on screen; the one SubscribeStatusHandlers adds to the
        // same event only logs.
        Listen<sdk::AdUnitArgs>(sdk.OnBannerLoaded, [this](const sdk::AdUnitArgs& args) { ShowBanner(args.adUnitId); });
    } catch (const std::exception& error) {
        // The game goes on without advertisements.
        std::cout << error.what() << std::endl;
        Unsubscribe();
        _sdk.reset();
    }
}

void AdsManager::OnTandorAdsSdkInitializedEvent(const std::string& sdkConfiguration) {
    Debug(MonetizationEventKeys::TandorAdsInit, Desc("Tandor ads init.").Set("config", sdkConfiguration));
    _isAdsInit = true;
    if (!_sdk) return;
    _sdk->SetRewardedResultCallback([this](sdk::RewardedResult result) { RewardedAdResultCallback(result); });
    SubscribeStatusHandlers(*_sdk);
    if (RemoteSettings::EnableBannerAds.Get() && !_isAdsDisabled) {
        // The flag keeps a repeated initialised event from adding the stop handler twice.
        if (!_bannerStopHooked) {
            _bannerStopHandler = OnAdsDisabled.Add([this](const void*, const engine::EventArgs&) { StopBannerAd(); });
            _bannerStopHooked = true;
        }
        // Only requests the load; the banner appears when OnBannerLoaded reaches ShowBanner.
        PlayBannerAd();
    }
}

// The handlers that capture this also change the manager's state or pause the game; the others
// only send a debug event.
void AdsManager::SubscribeStatusHandlers(sdk::IMediationSdk& sdk) {
    if (_statusHandlersSubscribed) return;  // a second initialised event adds nothing
    _statusHandlersSubscribed = true;
    using sdk::AdErrorArgs;
    using sdk::AdUnitArgs;
    const char* banner = MonetizationEventKeys::BannerAdStatus;
    const char* inter = MonetizationEventKeys::InterAdStatus;
    const char* rewarded = MonetizationEventKeys::RewardedAdStatus;

    Listen<AdUnitArgs>(sdk.OnBannerLoaded, [banner](const AdUnitArgs&) { Debug(banner, Desc("Banner ad loaded.")); });
    Listen<AdErrorArgs>(sdk.OnBannerFailed, [banner](const AdErrorArgs& e) {
        Debug(banner, Desc("Banner ad failed.").Set("ad_unit", e.adUnitId).Set("error_message", e.errorMessage));
    });
    Listen<AdUnitArgs>(sdk.OnBannerClicked, [banner](const AdUnitArgs&) { Debug(banner, Desc("Banner ad clicked.")); });
    Listen<AdUnitArgs>(sdk.OnBannerExpanded, [banner](const AdUnitArgs& e) {
        Debug(banner, Desc("Banner ad expanded..").Set("ad_unit", e.adUnitId));
    });
    Listen<AdUnitArgs>(sdk.OnBannerCollapsed, [banner](const AdUnitArgs& e) {
        Debug(banner, Desc("Banner ad collapsed.").Set("ad_unit", e.adUnitId));
    });

    Listen<AdUnitArgs>(sdk.OnInterstitialLoaded, [inter](const AdUnitArgs& e) {
        Debug(inter, Desc("Inter ad loaded.").Set("ad_unit", e.adUnitId));
    });
    Listen<AdErrorArgs>(sdk.OnInterstitialFailed, [this, inter](const AdErrorArgs& e) {
        _isInterAdShowing = false;  // a show that failed covers nothing
        Debug(inter, Desc("Inter ad failed.").Set("error_code", std::to_string(e.errorCode)));
    });
    Listen<AdUnitArgs>(sdk.OnInterstitialDismissed, [this, inter](const AdUnitArgs&) {
        Debug(inter, Desc("Inter ad dismissed."));
        // Cleared before the closing handler runs, so InterClosedAction already finds IsAdShowing
        // false.
        _isInterAdShowing = false;
        OnInterstitialAdClosedEvent();
    });
    Listen<AdUnitArgs>(sdk.OnInterstitialShown, [this, inter](const AdUnitArgs&) {
        Debug(inter, Desc("Inter ad shown."));
        // PlayInterAd reset the timer at the request; resetting again here drops whatever was
        // counted until the interstitial really opened.
        ResetInterAdTimer("Inter shown");
        PublisherEvents::BrenvoEvent(MonetizationEventKeys::InterAdImpression);
        OnInterstitialAdOpenedEvent();
    });
    Listen<AdUnitArgs>(sdk.OnInterstitialClicked, [inter](const AdUnitArgs&) { Debug(inter, Desc("Inter ad clicked.")); });

    Listen<AdUnitArgs>(sdk.OnRewardedLoaded, [rewarded](const AdUnitArgs& e) {
        Debug(rewarded, Desc("Rewarded loaded.").Set("ad_unit", e.adUnitId));
    });
    Listen<AdErrorArgs>(sdk.OnRewardedFailed, [rewarded](const AdErrorArgs& e) {
        Debug(rewarded, Desc("Rewarded failed.").Set("ad_unit", e.adUnitId).Set("error_message", e.errorMessage));
    });
    Listen<AdUnitArgs>(sdk.OnRewardedShown, [this, rewarded](const AdUnitArgs&) {
        Debug(rewarded, Desc("Rewarded shown."));
        OnRewardedVideoAdOpenedEvent();
    });
    Listen<AdUnitArgs>(sdk.OnRewardedClicked, [rewarded](const AdUnitArgs&) { Debug(rewarded, Desc("Rewarded clicked.")); });
    Listen<AdErrorArgs>(sdk.OnRewardedFailedToPlay, [rewarded](const AdErrorArgs&) {
        Debug(rewarded, Desc("Rewarded failed to play."));
    });
    // Only reports the reward. The reward object is told through RewardedAdResultCallback, so
    // granting here as well would pay twice.
    Listen<sdk::RewardReceivedArgs>(sdk.OnRewardedReceivedReward, [rewarded](const sdk::RewardReceivedArgs& e) {
        Debug(rewarded, Desc("Rewarded received.")
                            .Set("label", e.label)
                            .Set("amount", e.amount)
                            .Set("info", e.adInfo.placement));
    });
    Listen<AdUnitArgs>(sdk.OnRewardedClosed, [this, rewarded](const AdUnitArgs&) {
        Debug(rewarded, Desc("Rewarded closed."));
        OnRewardedVideoAdClosedEvent();
    });
}

// ---- Interstitials ------------------------------------------------------------


float AdsManager::InterAdTriggerThreshold() const {
    return RemoteSettings::InterAdTriggerThreshold.Get(interAdTriggerThreshold);
}

float AdsManager::InterAdTriggerInstantPlayThreshold() const {
    return RemoteSettings::InterAdTriggerInstantPlayThreshold.Get(interAdTriggerInstantThreshold);
}

bool AdsManager::EnableAdTriggerPoints() { return RemoteSettings::EnableAdTriggerPoints.Get(); }
bool AdsManager::EnableAdTriggerInstantPlay() { return RemoteSettings::EnableAdTriggerInstantPlay.Get(); }

// With thresholds of 30 and 90 s and both trigger settings on, nothing happens below 30 s, from 30
// s _canTriggerInterAd is true for trigger points, and from 90 s this method tries to play by
// itself. With trigger points off it tries on each frame from 30 s.
void AdsManager::InterAdCheck() {
    if (!_isInterAdReady) return;
    // Counts before the pause test, so time still adds up under PauseInterAd: paused at 20 s for
    // another 15 s, the timer stands at 35 and is past a 30 s threshold on resuming.
    // StopInterAdTimer freezes it instead.
    _interAdCurrentTimer += engine::Engine::Current().Time().DeltaTime();
    if (_isInterAdPaused) return;
    if (_interAdCurrentTimer < InterAdTriggerThreshold()) {
        _canTriggerInterAd = false;
        return;
    }
    if (!EnableAdTriggerPoints()) {
        PlayInterAd();
        return;
    }
    _canTriggerInterAd = true;
    if (!EnableAdTriggerInstantPlay()) return;
    if (_interAdCurrentTimer < InterAdTriggerInstantPlayThreshold()) return;
    PlayInterAd();
    // Cleared even if nothing could be shown, so past the second threshold the flag reads false
    // after each check and the attempts come from here.
    _canTriggerInterAd = false;
}

void AdsManager::PlayInterAd() {
    if (_isAdsDisabled || !_isInterAdReady || !_sdk || !_sdk->IsInterstitialReady()) return;
    // Whatever shows already (a rewarded video, an interstitial not yet closed) goes first.
    const bool atBreak = !IsAdShowing() && (!waitForInterAdBreak || (_interAdBreak && _interAdBreak->IsInterAdBreak()));
    // With waitForInterAdBreak off, any moment without an advertisement counts as a break; with it
    // on, a missing IInterAdBreak means no break.
    _isInterAdWaitingForBreak = !atBreak;
    if (!atBreak) return;  // the timer keeps its value: the next break shows it
    // Set before the request because the game is paused only at the shown event. Until then this
    // flag alone makes IsAdShowing true and holds back a second request, and a failure raised
    // during the call can still clear it.
    _isInterAdShowing = true;
    _sdk->ShowInterstitial();
    if (_interAdBreak) _interAdBreak->OnInterAdOpened();
    // Restarting at the request keeps the next frames from finding the interstitial due again
    // before it opens.
    ResetInterAdTimer("");
}

void AdsManager::ResetInterAdTimer(const std::string& calledFrom) {
    // Reported before the reset, rounded to whole seconds: 29.6 is sent as 30.
    Debug(MonetizationEventKeys::InterTimerDebug,
          BrenvoParams::New()
              .Set("time_before_reset", static_cast<int>(std::lround(_interAdCurrentTimer)))
              .Set("called_from", calledFrom));
    _interAdCurrentTimer = 0;
}

// ---- Rewarded videos ----------------------------------------------------------

void AdsManager::PlayRewardedAd(std::shared_ptr<IAdReward> adReward) {
    _currentAdReward = std::move(adReward);
    if (!_sdk || !_sdk->IsRewardedVideoAvailable()) return;
    // Opens the way for one result, before the show call so that a result arriving during it is
    // accepted. The flag starts as true, so a result before the first video is dropped.
    _rewardResultDelivered = false;
    _sdk->ShowRewardedVideo();
}

// Stays false until the initialised event has arrived, whatever the SDK reports.
bool AdsManager::IsRewardedVideoAvailable() const {
    return !_isAdsDisabled && _sdk && _isAdsInit && _sdk->IsRewardedVideoAvailable();
}

void AdsManager::RewardedAdResultCallback(sdk::RewardedResult result) {
    if (_rewardResultDelivered) return;
    // Held here, so a reward that requests the next video from its own
    // handler does not destroy itself while it runs.
    const std::shared_ptr<IAdReward> reward = _currentAdReward;
    switch (result) {
    case sdk::RewardedResult::Finished:
        // Set before the reward runs: if OnReward starts the next video, PlayRewardedAd sets the
        // flag to false, and setting it afterwards would drop that video's result.
        _rewardResultDelivered = true;
        if (reward) reward->OnReward();
        // Only a finished video restarts the interstitial timer; a failed or skipped one leaves it
        // as it was.
        ResetInterAdTimer("Rewarded finished callback");
        break;
    case sdk::RewardedResult::Failed:
        _rewardResultDelivered = true;
        if (reward) reward->OnRewardFailed();
        break;
    case sdk::RewardedResult::Skipped:
        _rewardResultDelivered = true;
        if (reward) reward->OnRewardSkipped();
        break;
    }
}

// ---- Banner -------------------------------------------------------------------

void AdsManager::ShowBanner(const std::string& adUnitId) {
    if (_sdk && !_isAdsDisabled) _sdk->ShowBanner(adUnitId);
}

void AdsManager::HideBanner() {
    if (_sdk) _sdk->HideBanner();
}

void AdsManager::StopBannerAd() {
    if (_sdk) _sdk->DestroyBanner();
}

void AdsManager::PlayBannerAd() {
    if (_sdk) _sdk->LoadBanner();
}

// ---- Pause --------------------------------------------------------------------

void AdsManager::PauseGame() {
    // A second opening (two advertisements back to back, focus lost and
    // regained) must not save the paused scale as the one to restore.
    if (!_gamePausedByAd) {
        engine::Time& time = engine::Engine::Current().Time();
        _cachedTimeScale = time.TimeScale();
        time.SetTimeScale(0);
        _gamePausedByAd = true;
    }
    GameLauncher::SetGameStatus(true);
}

void AdsManager::ResumeGame() {
    // Without a pause of its own this leaves the time scale alone, so a stray closing event cannot
    // overwrite it. The engine may already be gone at teardown, hence the check before Current;
    // both flags are cleared either way.
    if (_gamePausedByAd && engine::Engine::HasCurrent()) engine::Engine::Current().Time().SetTimeScale(_cachedTimeScale);
    _gamePausedByAd = false;
    GameLauncher::SetGameStatus(false);
}

void AdsManager::OnInterstitialAdOpenedEvent() {
    // The pause comes before the action, so InterOpenedAction runs with time stopped. The closing
    // handlers resume first, so their actions see the restored time scale.
    PauseGame();
    if (InterOpenedAction) InterOpenedAction();
}

void AdsManager::OnInterstitialAdClosedEvent() {
    ResumeGame();
    if (InterClosedAction) InterClosedAction();
}

void AdsManager::OnRewardedVideoAdOpenedEvent() {
    PauseGame();
    if (RewardedOpenedAction) RewardedOpenedAction();
}

void AdsManager::OnRewardedVideoAdClosedEvent() {
    ResumeGame();
    if (RewardedClosedAction) RewardedClosedAction();
}

}  // namespace game
