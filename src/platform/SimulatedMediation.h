#pragma once
// Our stand-in for the advertisement mediation network: a working local
// service behind the SDK interface. It checks the app's key and ad units,
// answers the initialisation with its configuration, loads and caches a
// banner, an interstitial and a rewarded video, raises every status event
// with plausible data (ad source, unit, format, a seeded revenue in US
// dollars), and shows its advertisements inside the game on a canvas of its
// own above everything else:
//   interstitial  a full-screen animated card with a countdown; the close
//                 button appears after InterstitialCloseSeconds
//   rewarded      the same card with a progress bar; closing before the bar is
//                 full is a skip, closing after it a finished video
//   banner        a strip along the bottom edge
// It keeps its own clock in unscaled time, since the game stands still while
// an advertisement shows, and its own random source, so the game's draws are
// the same whatever the network does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "monetization/MediationSdk.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
class GameObject;
}  // namespace engine

namespace platform {

enum class AdsMode {
    Fill,    // every request loads and plays
    NoFill,  // nothing is ever available
    Fail,    // rewarded videos load but fail to play
    Slow,    // loads take SlowLoadSeconds
};
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

class SimulatedAdScreen;

class SimulatedMediation : public sdk::IMediationSdk {
public:
    static constexpr float InitSeconds = 0.25f;
    static constexpr float LoadSeconds = 0.5f;
    static constexpr float SlowLoadSeconds = 4.0f;
    static constexpr float NoFillRetrySeconds = 15.0f;
    static constexpr float InterstitialCloseSeconds = 3.0f;
    static constexpr float RewardedSeconds = 6.0f;
    static constexpr float RewardedCloseSeconds = 1.0f;  // the skip button
    static constexpr float BannerRefreshSeconds = 30.0f;
    static constexpr const char* Placement = "DefaultPlacement";

    SimulatedMediation(AdsMode mode, std::uint64_t seed);
    ~SimulatedMediation() override;

    void Init(const std::string& appKey, const std::vector<std::string>& rewardedAdUnits,
              const std::vector<std::string>& bannerAdUnits, const std::vector<std::string>& interstitialAdUnits,
              bool debug) override;
    void SetRewardedResultCallback(RewardedResultCallback callback) override { _resultCallback = std::move(callback); }
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadBanner() override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner() override;
    void DestroyBanner() override;

    // The forms the platform issues: 86 letters, digits, "-" or "_"; 16 lower-case hex digits.
    static bool IsValidAppKey(const std::string& key);
    static bool IsValidAdUnit(const std::string& adUnit);

    enum class Showing { None, Interstitial, Rewarded };
    Showing NowShowing() const { return _showing; }
    bool IsInitialized() const { return _initialized; }
    float ShowElapsed() const { return _showElapsed; }
    bool CanClose() const;
    bool RewardEarned() const { return _rewardEarned; }
    bool IsBannerShown() const { return _bannerState == BannerState::Shown; }
    AdsMode Mode() const { return _mode; }

    // The close button and taps on the advertisement itself.
    void Close();
    void ClickAdvertisement();
    void ClickBanner();
    // One step of the network's clock; its screen calls it every frame.
    void Tick(float seconds);

private:
    struct Slot {
        std::string adUnit;
        bool loading = false;
        bool ready = false;
        float wait = 0;  // until the load ends, or until the next try after no fill
    };
    enum class BannerState { None, Loading, Loaded, Shown, Hidden };

    void StartLoad(Slot& slot);
    // True when the load ended this step; `filled` says how.
    bool AdvanceLoad(Slot& slot, float seconds, bool& filled);
    float LoadTime() const;
    sdk::AdInfo Impression(const std::string& adUnit, double low, double high);
    void EnsureScreen();

    AdsMode _mode;
    engine::Random _random;
    engine::Ref<SimulatedAdScreen> _screen;
    RewardedResultCallback _resultCallback;
    bool _initializing = false;
    bool _initialized = false;
    float _initWait = 0;
    std::string _configuration;

    Slot _interstitial;
    Slot _rewarded;
    Slot _banner;
    BannerState _bannerState = BannerState::None;
    float _bannerShownFor = 0;

    Showing _showing = Showing::None;
    bool _showAnnounced = false;  // the shown event goes out on the step after the show call
    bool _rewardedFailing = false;
    float _showElapsed = 0;
    bool _rewardEarned = false;
};

// The network's canvas, kept across scene loads: the overlay card and the
// banner strip. It runs the network's clock and mirrors its state every frame.
class SimulatedAdScreen : public engine::Component {
public:
    static constexpr int SortOrder = 1000;  // above every game canvas

    void Build(SimulatedMediation& network);
    void Update() override;

    // What a player (or the bot) touches.
    engine::Ref<engine::UiButton> closeButton;
    engine::Ref<engine::UiButton> card;
    engine::Ref<engine::UiButton> banner;
    bool IsCovering() const;
    // The close button is up and closing now loses nothing: an interstitial,
    // or a rewarded video watched to its end.
    bool IsDoneWatching() const;

private:
    friend class SimulatedMediation;
    void Refresh();

    SimulatedMediation* _network = nullptr;
    engine::Ref<engine::GameObject> _overlay;
    engine::Ref<engine::GameObject> _bannerStrip;
    engine::Ref<engine::UiText> _kind;
    engine::Ref<engine::UiText> _countdown;
    engine::Ref<engine::UiImage> _progress;
    engine::Ref<engine::GameObject> _progressFrame;
    engine::Ref<engine::UiText> _closeCaption;
    engine::Ref<engine::GameObject> _tiles;
    float _clock = 0;
};

}  // namespace platform
