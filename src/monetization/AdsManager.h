#pragma once
// The game's one advertisement controller, on top of the mediation SDK. It
// starts the SDK after a remotely set delay, keeps the banner up, decides
// every frame whether an interstitial is due from a play-time timer, and runs
// rewarded videos for a reward object that learns whether the video finished,
// failed or was skipped. Screens that must not be interrupted stop and start
// the interstitial timer around themselves.
//
// Reached through its single Instance (the first one created; later copies
// remove themselves) and kept across scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "monetization/IAdReward.h"
#include "monetization/IInterAdBreak.h"
#include "monetization/MediationSdk.h"

namespace game {

class AdsManager : public engine::Component {
public:
    // The live manager, or nullptr when the game runs without one.
    static AdsManager* Instance() { return _instance; }

    // Scene values: defaults of the remote thresholds, in seconds.
    float interAdTriggerThreshold = 30.0f;
    float interAdTriggerInstantThreshold = 90.0f;

    // The app's key and its banner, interstitial and rewarded ad units, as
    // the mediation platform issued them. Configuration, never code; never logged.
    void SetAdKeys(std::string appKey, std::vector<std::string> bannerAdUnits,
                   std::vector<std::string> interstitialAdUnits, std::vector<std::string> rewardedVideoAdUnits);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Interstitials ----
    void StartInterAdTimer() { _isInterAdReady = true; }
    // The timer value stays; it only stops counting towards an interstitial.
    void StopInterAdTimer() { _isInterAdReady = false; }
    void PauseInterAd() { _isInterAdPaused = true; }
    void ResumeInterAd() { _isInterAdPaused = false; }
    // One frame of the interstitial timer (run from Update).
    void InterAdCheck();
    void PlayInterAd();
    void ResetInterAdTimer(const std::string& calledFrom);

    // Scene value: a due interstitial opens only at a break the game's
    // IInterAdBreak reports (never over a panel, a card or a finger); without
    // one registered (the loading screen) it keeps waiting.
    bool waitForInterAdBreak = false;
    void SetInterAdBreak(IInterAdBreak* breaks) { _interAdBreak = breaks; }
    void ClearInterAdBreak(const IInterAdBreak* breaks) {
        if (_interAdBreak == breaks) _interAdBreak = nullptr;
    }
    // Due and ready, held back until the next break.
    bool IsInterAdWaitingForBreak() const { return _isInterAdWaitingForBreak; }
    // An interstitial or a rewarded video covers the game (from the show
    // request until it closes).
    bool IsAdShowing() const { return _isInterAdShowing || _gamePausedByAd; }

    bool IsInterAdReady() const { return _isInterAdReady; }
    bool IsInterAdPaused() const { return _isInterAdPaused; }
    bool CanTriggerInterAd() const { return _canTriggerInterAd; }
    float InterAdCurrentTimer() const { return _interAdCurrentTimer; }
    float InterAdTriggerThreshold() const;
    float InterAdTriggerInstantPlayThreshold() const;
    static bool EnableAdTriggerPoints();
    static bool EnableAdTriggerInstantPlay();

    // ---- Rewarded videos ----
    // Remembers the reward and shows a video when one is available; without
    // one nothing follows, and the reward hears nothing.
    void PlayRewardedAd(std::shared_ptr<IAdReward> adReward);
    void RewardedAdResultCallback(sdk::RewardedResult result);
    IAdReward* CurrentAdReward() const { return _currentAdReward.get(); }
    // Whether a rewarded button can promise a video now.
    bool IsRewardedVideoAvailable() const;

    // ---- Banner ----
    void ShowBanner(const std::string& adUnitId);
    void HideBanner();
    void StopBannerAd();
    void PlayBannerAd();

    // ---- State ----
    bool IsAdsInit() const { return _isAdsInit; }
    bool IsAdsDisabled() const { return _isAdsDisabled; }
    engine::Event<> OnAdsDisabled;

    // Pause handlers: the game stands still while an advertisement covers it.
    void OnInterstitialAdOpenedEvent();
    void OnInterstitialAdClosedEvent();
    void OnRewardedVideoAdOpenedEvent();
    void OnRewardedVideoAdClosedEvent();
    std::function<void()> InterOpenedAction, InterClosedAction, RewardedOpenedAction, RewardedClosedAction;

    void InitAds();
    void OnTandorAdsSdkInitializedEvent(const std::string& sdkConfiguration);

private:
    engine::Routine StartUp();
    void SubscribeStatusHandlers(sdk::IMediationSdk& sdk);
    void Unsubscribe();
    void PauseGame();
    void ResumeGame();
    template <typename Args>
    void Listen(engine::Event<Args>& event, std::function<void(const Args&)> handler);

    static inline AdsManager* _instance = nullptr;

    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    std::string _appKey;

    float _interAdCurrentTimer = 0;
    bool _isInterAdReady = false;
    bool _isInterAdPaused = false;
    bool _canTriggerInterAd = false;
    bool _isInterAdWaitingForBreak = false;
    bool _isInterAdShowing = false;
    IInterAdBreak* _interAdBreak = nullptr;
    std::shared_ptr<IAdReward> _currentAdReward;
    // A result already went to the current reward: a second one for the same
    // video is dropped, so nothing is granted twice.
    bool _rewardResultDelivered = true;
    bool _isAdsInit = false;
    bool _isAdsDisabled = false;
    bool _statusHandlersSubscribed = false;
    bool _bannerStopHooked = false;
    engine::HandlerId _bannerStopHandler = 0;
    float _cachedTimeScale = 1;
    bool _gamePausedByAd = false;

    // Every handler this manager put on the SDK, to take off when it goes.
    std::shared_ptr<sdk::IMediationSdk> _sdk;
    std::vector<std::function<void()>> _unsubscribe;
};

// The game's pause flag while an advertisement covers it.
class GameLauncher {
public:
    static bool IsGamePaused() { return _isGamePaused; }
    static bool SetGameStatus(bool isPaused) {
        _isGamePaused = isPaused;
        return _isGamePaused;
    }

private:
    static inline bool _isGamePaused = false;
};

}  // namespace game
