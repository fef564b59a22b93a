#pragma once
// The advertisement mediation SDK as the game sees it: initialisation with the
// app's key and ad units, the status events of the banner, interstitial and
// rewarded formats, the single rewarded-result callback, and the commands that
// show and hide advertisements. Every event passes the ad unit id. The running
// SDK is installed once by the app (Mediation::Use); without one the game runs
// without advertisements.
//
// Events are raised on the main thread, from the frame loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "monetization/MediationCallbacks.h"

namespace sdk {

enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

struct SdkInitializedArgs {
    std::string configuration;  // a text describing what the SDK was set up with
};

struct AdUnitArgs {
    std::string adUnitId;
};

struct AdErrorArgs {
    std::string adUnitId;
    int errorCode = 0;
    std::string errorMessage;
};

struct RewardReceivedArgs {
    std::string adUnitId;
    std::string label;
    int amount = 0;
    AdInfo adInfo;  // names the placement
};

class IMediationSdk {
public:
    using RewardedResultCallback = std::function<void(RewardedResult result)>;

    virtual ~IMediationSdk() = default;

    // Starts the SDK; OnSdkInitialized follows once it is ready. A key or an
    // ad unit the SDK cannot use throws std::invalid_argument.
    virtual void Init(const std::string& appKey, const std::vector<std::string>& rewardedAdUnits,
                      const std::vector<std::string>& bannerAdUnits,
                      const std::vector<std::string>& interstitialAdUnits, bool debug) = 0;
    // The one callback that learns how each rewarded video ended; a new one replaces it.
    virtual void SetRewardedResultCallback(RewardedResultCallback callback) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    engine::Event<SdkInitializedArgs> OnSdkInitialized;

    engine::Event<AdUnitArgs> OnBannerLoaded;
    engine::Event<AdErrorArgs> OnBannerFailed;
    engine::Event<AdUnitArgs> OnBannerClicked;
    engine::Event<AdUnitArgs> OnBannerExpanded;
    engine::Event<AdUnitArgs> OnBannerCollapsed;

    engine::Event<AdUnitArgs> OnInterstitialLoaded;
    engine::Event<AdErrorArgs> OnInterstitialFailed;
    engine::Event<AdUnitArgs> OnInterstitialDismissed;
    engine::Event<AdUnitArgs> OnInterstitialShown;
    engine::Event<AdUnitArgs> OnInterstitialClicked;

    engine::Event<AdUnitArgs> OnRewardedLoaded;
    engine::Event<AdErrorArgs> OnRewardedFailed;
    engine::Event<AdUnitArgs> OnRewardedShown;
    engine::Event<AdUnitArgs> OnRewardedClicked;
    engine::Event<AdErrorArgs> OnRewardedFailedToPlay;
    engine::Event<RewardReceivedArgs> OnRewardedReceivedReward;
    engine::Event<AdUnitArgs> OnRewardedClosed;
};

// Where the game finds the SDK.
class Mediation {
public:
    static IMediationSdk* Instance() { return _instance.get(); }
    static std::shared_ptr<IMediationSdk> Shared() { return _instance; }
    static void Use(std::shared_ptr<IMediationSdk> sdk) { _instance = std::move(sdk); }

private:
    static inline std::shared_ptr<IMediationSdk> _instance;
};

}  // namespace sdk
