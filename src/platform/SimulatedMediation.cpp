/*
 * Plays an ad network inside the process: banners, interstitials and rewarded videos load, show
 * and report revenue without a server. Time enters through Tick, which the screen component's
 * Update calls with the length of the frame; Tick ends the start-up wait, finishes loads,
 * announces a show and grants the reward. Init has to succeed and its wait run out before an ad
 * can load. The screen holds no ad state: Refresh reads the network and switches its objects to
 * match, and its buttons call back into the network.
 */
#include "platform/SimulatedMediation.h"

#include <cmath>
#include <stdexcept>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "texts/Language.h"
#include "texts/LocalizedText.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiButton;
using engine::UiImage;
using engine::UiText;
using engine::Vec2;

// Ad sources the network says it filled from.
constexpr const char* kNetworks[] = {"Tandor Bidding", "Meridian Exchange", "Pixelfield Ads", "Northwind Network"};
constexpr int kNoFillCode = 509;
constexpr int kShowFailedCode = 520;

// Revenue per impression in US dollars, low and high end.
constexpr double kInterstitialRevenue[] = {0.004, 0.02};
constexpr double kRewardedRevenue[] = {0.01, 0.04};
constexpr double kBannerRevenue[] = {0.0002, 0.001};

const Color kBackdrop = Color::FromHex(0x101820, 0.92f);
const Color kCard = Color::FromHex(0x2f6b4f);
const Color kInk = Color::FromHex(0xffffff);
const Color kGold = Color::FromHex(0xf2a93b);
const Color kSky = Color::FromHex(0x5b9bd5);
const Color kBannerColor = Color::FromHex(0x1f3a2e);

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

template <typename Element>
Element& Placed(GameObject& object, const Vec2& anchor, const Vec2& position, const Vec2& size) {
    auto& element = object.AddComponent<Element>();
    // One point serves as both anchors and as the pivot, so the position runs from that point of
    // the parent to the same point of the element: {0, 1} with {30, -30} puts the top-left corner
    // 30 right of and 30 below the parent's.
    element.SetAnchors(anchor, anchor, anchor);
    element.SetAnchoredPosition(position);
    element.sizeDelta = size;
    return element;
}

UiImage& Box(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& position, const Vec2& size,
             const Color& color) {
    auto& image = Placed<UiImage>(Child(parent, name), anchor, position, size);
    image.color = color;
    return image;
}

UiText& Label(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& position, const Vec2& size,
              const std::string& text, float fontSize, const Color& color = kInk) {
    auto& label = Placed<UiText>(Child(parent, name), anchor, position, size);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    // Text takes no touches, so a tap on a caption goes to the button that carries it.
    label.raycastTarget = false;
    return label;
}

// A label of a catalogue text, kept in the language shown; a long one shrinks to fit.
UiText& Label(GameObject& parent, const std::string& name, const Vec2& anchor, const Vec2& position, const Vec2& size,
              texts::TextId id, float fontSize, const Color& color = kInk) {
    UiText& label = Label(parent, name, anchor, position, size, texts::Get(id), fontSize, color);
    label.gameObject().AddComponent<texts::LocalizedText>().id = id;
    label.bestFit = true;
    return label;
}

bool Valid(const std::vector<std::string>& units) {
    // Exactly one unit per format is accepted. The size is tested first because front() on an
    // empty list is undefined.
    return units.size() == 1 && SimulatedMediation::IsValidAdUnit(units.front());
}

}  // namespace

// The match is exact and in lower case: "nofill" is read, "NoFill" gives nothing. AdsModeName
// writes the same words, so a mode survives the way there and back.
std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "fill") return AdsMode::Fill;
    if (text == "nofill") return AdsMode::NoFill;
    if (text == "fail") return AdsMode::Fail;
    if (text == "slow") return AdsMode::Slow;
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
    case AdsMode::Fill: return "fill";
    case AdsMode::NoFill: return "nofill";
    case AdsMode::Fail: return "fail";
    case AdsMode::Slow: return "slow";
    }
    // Reached only by a value outside the enum.
    return "fill";
}

SimulatedMediation::SimulatedMediation(AdsMode mode, std::uint64_t seed) : _mode(mode), _random(seed ^ 0xad5u) {}

SimulatedMediation::~SimulatedMediation() {
    if (SimulatedAdScreen* screen = _screen.Get()) {
        // The screen object lives in the engine and may outlast this call. Its buttons, Update and
        // Refresh test this pointer, so clearing it first keeps them from calling into a destroyed
        // network.
        screen->_network = nullptr;
        engine::Destroy(screen->gameObject());
    }
}

bool SimulatedMediation::IsValidAppKey(const std::string& key) {
    // Checks the form only: 86 characters out of letters, digits, '-' and '_'. Whether the key
    // belongs to an account is not asked.
    if (key.size() != 86) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool SimulatedMediation::IsValidAdUnit(const std::string& adUnit) {
    // Sixteen lower-case hexadecimal digits: "0123456789abcdef" passes, the same text in capitals
    // does not.
    if (adUnit.size() != 16) return false;
    for (char c : adUnit)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The four checks come before the first assignment, so a throw leaves the state of an earlier Init
// as it was. The first value that fails decides the message. On success the slots, the banner
// state and a running show are reset and the start-up wait begins anew, so a second Init raises
// the initialized event again.
void SimulatedMediation::Init(const std::string& appKey, const std::vector<std::string>& rewardedAdUnits,
                              const std::vector<std::string>& bannerAdUnits,
                              const std::vector<std::string>& interstitialAdUnits, bool debug) {
    // The messages never carry the values: keys do not belong in logs.
    if (!IsValidAppKey(appKey)) throw std::invalid_argument("Tandor Ads: the application key is not valid; advertisements are off.");
    if (!Valid(bannerAdUnits)) throw std::invalid_argument("Tandor Ads: the banner ad unit is not valid; advertisements are off.");
    if (!Valid(interstitialAdUnits))
        throw std::invalid_argument("Tandor Ads: the interstitial ad unit is not valid; advertisements are off.");
    if (!Valid(rewardedAdUnits))
        throw std::invalid_argument("Tandor Ads: the rewarded ad unit is not valid; advertisements are off.");
    _banner = Slot{bannerAdUnits.front()};
    _interstitial = Slot{interstitialAdUnits.front()};
    _rewarded = Slot{rewardedAdUnits.front()};
    _bannerState = BannerState::None;
    _showing = Showing::None;
    _initialized = false;
    _initializing = true;
    _initWait = InitSeconds;
    // The JSON is put together by hand, which works without escaping because its parts are fixed
    // words. Tick hands it out with the initialized event.
    _configuration = std::string("{\"network\":\"Tandor Ads (local)\",\"mode\":\"") + AdsModeName(_mode) +
                     "\",\"formats\":[\"banner\",\"interstitial\",\"rewarded\"],\"debug\":" +
                     (debug ? "true" : "false") + "}";
    EnsureScreen();
}

// Makes the screen once and does nothing while it exists, or when there is no engine or active
// scene to put it in. The two full-screen shows call it again, so a screen that has gone is
// rebuilt. It is kept across scene loads because its Update is what drives Tick.
void SimulatedMediation::EnsureScreen() {
    if (_screen || !engine::Engine::HasCurrent()) return;
    engine::Engine& engine = engine::Engine::Current();
    engine::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    GameObject& object = scene->CreateObject("TandorAds");
    engine.Scenes().DontDestroyOnLoad(object);
    auto& screen = object.AddComponent<SimulatedAdScreen>();
    screen.Build(*this);
    _screen = &screen;
}

float SimulatedMediation::LoadTime() const { return _mode == AdsMode::Slow ? SlowLoadSeconds : LoadSeconds; }

void SimulatedMediation::StartLoad(Slot& slot) {
    // A slot that is loading or holds an ad is left alone, so repeated calls neither restart the
    // wait nor throw away a loaded ad.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    slot.wait = LoadTime();
}

// True only on the tick that ends a load, which makes each load raise one event. `filled` is
// written only then and must not be read after false. The wait is left at zero or below, and the
// retry in Tick counts on from there.
bool SimulatedMediation::AdvanceLoad(Slot& slot, float seconds, bool& filled) {
    if (!slot.loading) return false;
    slot.wait -= seconds;
    if (slot.wait > 0) return false;
    slot.loading = false;
    filled = _mode != AdsMode::NoFill;
    slot.ready = filled;
    return true;
}

sdk::AdInfo SimulatedMediation::Impression(const std::string& adUnit, double low, double high) {
    sdk::AdInfo info;
    info.adUnitIdentifier = adUnit;
    // Range has to leave out its upper end: with four names, index 4 would lie past the array.
    info.networkName = kNetworks[_random.Range(0, static_cast<int>(std::size(kNetworks)))];
    info.placement = Placement;
    // A linear pick between the two ends: for 0.004 to 0.02 a random value of 0.5 gives 0.004 +
    // 0.016 * 0.5 = 0.012 dollars.
    info.revenue = low + (high - low) * static_cast<double>(_random.Value());
    return info;
}

// A loaded interstitial also counts as not ready while either full-screen ad is up, so two shows
// cannot overlap.
bool SimulatedMediation::IsInterstitialReady() const { return _initialized && _interstitial.ready && _showing == Showing::None; }

void SimulatedMediation::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    // The loaded ad is used up here, and the next load starts only when the ad closes. The shown
    // and revenue events wait for the next Tick.
    _interstitial.ready = false;
    _showing = Showing::Interstitial;
    _showAnnounced = false;
    _showElapsed = 0;
    EnsureScreen();
    // Up at once, so no touch of this frame reaches the game under it.
    if (SimulatedAdScreen* screen = _screen.Get()) screen->Refresh();
}

bool SimulatedMediation::IsRewardedVideoAvailable() const { return _initialized && _rewarded.ready && _showing == Showing::None; }

void SimulatedMediation::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) return;
    _rewarded.ready = false;
    _showing = Showing::Rewarded;
    _showAnnounced = false;
    // The failure is decided now and carried out by the next Tick. Unlike the interstitial, this
    // show does not refresh the screen itself: Update ticks before it refreshes, so a failing
    // video is over before the overlay would be switched on.
    _rewardedFailing = _mode == AdsMode::Fail;
    _showElapsed = 0;
    _rewardEarned = false;
    EnsureScreen();
}

void SimulatedMediation::LoadBanner() {
    // Loading begins only from None, so a call before initialization, during a load or with a
    // banner already held does nothing. A failed load and DestroyBanner both lead back to None and
    // allow another try.
    if (!_initialized || _bannerState != BannerState::None) return;
    _bannerState = BannerState::Loading;
    _banner.ready = false;
    StartLoad(_banner);
}

void SimulatedMediation::ShowBanner(const std::string& adUnitId) {
    // A foreign unit id and a banner that is not loaded are ignored without an event. One already
    // shown is ignored too, so a repeated call does not count a second impression; showing a
    // hidden banner again does count one.
    if (adUnitId != _banner.adUnit || (_bannerState != BannerState::Loaded && _bannerState != BannerState::Hidden)) return;
    _bannerState = BannerState::Shown;
    _bannerShownFor = 0;
    sdk::MediationCallbacks::OnBannerAdRevenuePaid.Raise(this, {_banner.adUnit, Impression(_banner.adUnit, kBannerRevenue[0], kBannerRevenue[1])});
}

void SimulatedMediation::HideBanner() {
    // The banner stays loaded while hidden, so ShowBanner can bring it back without a new load.
    if (_bannerState == BannerState::Shown) _bannerState = BannerState::Hidden;
}

void SimulatedMediation::DestroyBanner() {
    _bannerState = BannerState::None;
    // Clearing this drops a load under way: AdvanceLoad then skips the slot, and neither the
    // loaded nor the failed event follows.
    _banner.loading = false;
    _banner.ready = false;
}

// Both formats need the show to be announced first, so a closed event cannot come before its shown
// event. A rewarded video can be closed on its own time limit, whether or not the reward has been
// earned.
bool SimulatedMediation::CanClose() const {
    switch (_showing) {
    case Showing::Interstitial: return _showAnnounced && _showElapsed >= InterstitialCloseSeconds;
    case Showing::Rewarded: return _showAnnounced && _showElapsed >= RewardedCloseSeconds;
    case Showing::None: return false;
    }
    return false;
}

void SimulatedMediation::Close() {
    if (!CanClose()) return;
    const Showing closed = _showing;
    // Cleared before the events, so handlers already find no ad on the screen.
    _showing = Showing::None;
    if (closed == Showing::Interstitial) {
        OnInterstitialDismissed.Raise(this, {_interstitial.adUnit});
        StartLoad(_interstitial);
        return;
    }
    // Read before the handlers run, so nothing they start can change the result reported below.
    // The order for a rewarded video is closed event, next load, then the result: Finished if the
    // reward was earned, else Skipped.
    const bool earned = _rewardEarned;
    OnRewardedClosed.Raise(this, {_rewarded.adUnit});
    StartLoad(_rewarded);
    if (_resultCallback) _resultCallback(earned ? sdk::RewardedResult::Finished : sdk::RewardedResult::Skipped);
}

void SimulatedMediation::ClickAdvertisement() {
    // Taps before the announcement are dropped, so a click is not reported ahead of its shown
    // event.
    if (!_showAnnounced) return;
    if (_showing == Showing::Interstitial) OnInterstitialClicked.Raise(this, {_interstitial.adUnit});
    if (_showing == Showing::Rewarded) OnRewardedClicked.Raise(this, {_rewarded.adUnit});
}

void SimulatedMediation::ClickBanner() {
    if (_bannerState == BannerState::Shown) OnBannerClicked.Raise(this, {_banner.adUnit});
}

// Moves the network on by `seconds`. Loads are handled before shows, so an ad that a loaded
// handler shows at once is announced in the same tick.
void SimulatedMediation::Tick(float seconds) {
    if (_initializing) {
        _initWait -= seconds;
        if (_initWait > 0) return;
        _initializing = false;
        _initialized = true;
        OnSdkInitialized.Raise(this, {_configuration});
        StartLoad(_interstitial);
        StartLoad(_rewarded);
        // What is left of this tick is not passed on: the two loads just started begin counting
        // with the next one.
        return;
    }
    if (!_initialized) return;

    bool filled = false;
    if (AdvanceLoad(_interstitial, seconds, filled)) {
        if (filled) OnInterstitialLoaded.Raise(this, {_interstitial.adUnit});
        else OnInterstitialFailed.Raise(this, {_interstitial.adUnit, kNoFillCode, "No fill"});
    }
    if (AdvanceLoad(_rewarded, seconds, filled)) {
        if (filled) OnRewardedLoaded.Raise(this, {_rewarded.adUnit});
        else OnRewardedFailed.Raise(this, {_rewarded.adUnit, kNoFillCode, "No fill"});
    }
    if (AdvanceLoad(_banner, seconds, filled)) {
        if (filled) {
            // The state is set before the event, so a handler can call ShowBanner straight away
            // and is not refused.
            _bannerState = BannerState::Loaded;
            OnBannerLoaded.Raise(this, {_banner.adUnit});
        } else {
            // Back to None before the event, so a handler may ask for another load at once.
            _bannerState = BannerState::None;
            OnBannerFailed.Raise(this, {_banner.adUnit, kNoFillCode, "No fill"});
        }
    }
    // Without fill the network tries again now and then.
    for (Slot* slot : {&_interstitial, &_rewarded}) {
        // Only no-fill mode gets past this, and only for an idle, empty slot. Its wait keeps
        // falling below zero until it reaches minus the retry time, when StartLoad sets it afresh.
        // The banner is not retried here; that is left to whoever calls LoadBanner.
        if (_mode != AdsMode::NoFill || slot->loading || slot->ready) continue;
        slot->wait -= seconds;
        if (slot->wait <= -NoFillRetrySeconds) StartLoad(*slot);
    }

    if (_bannerState == BannerState::Shown) {
        _bannerShownFor += seconds;
        if (_bannerShownFor >= BannerRefreshSeconds) {
            // Time past the limit is dropped rather than carried over, so one long frame counts
            // one new impression and not several.
            _bannerShownFor = 0;
            sdk::MediationCallbacks::OnBannerAdRevenuePaid.Raise(
                this, {_banner.adUnit, Impression(_banner.adUnit, kBannerRevenue[0], kBannerRevenue[1])});
        }
    }

    if (_showing == Showing::None) return;
    if (!_showAnnounced) {
        // Set before the events so that the announcement happens once per show. An interstitial
        // raises its shown event first and its revenue second.
        _showAnnounced = true;
        if (_showing == Showing::Interstitial) {
            OnInterstitialShown.Raise(this, {_interstitial.adUnit});
            sdk::MediationCallbacks::OnInterstitialAdRevenuePaid.Raise(
                this, {_interstitial.adUnit,
                       Impression(_interstitial.adUnit, kInterstitialRevenue[0], kInterstitialRevenue[1])});
        } else if (_rewardedFailing) {
            // A failed video raises neither a shown nor a closed event. The show ends first, then
            // come the failure event, the next load and the Failed result, so a caller waiting for
            // the result still gets one.
            _showing = Showing::None;
            OnRewardedFailedToPlay.Raise(this, {_rewarded.adUnit, kShowFailedCode, "Rewarded video failed to play"});
            StartLoad(_rewarded);
            if (_resultCallback) _resultCallback(sdk::RewardedResult::Failed);
        } else {
            OnRewardedShown.Raise(this, {_rewarded.adUnit});
            sdk::MediationCallbacks::OnRewardedAdRevenuePaid.Raise(
                this, {_rewarded.adUnit, Impression(_rewarded.adUnit, kRewardedRevenue[0], kRewardedRevenue[1])});
        }
        // The announcing tick adds nothing to the elapsed time; watching starts from zero with the
        // next one.
        return;
    }
    _showElapsed += seconds;
    if (_showing == Showing::Rewarded && !_rewardEarned && _showElapsed >= RewardedSeconds) {
        // Set before the event, so the reward is granted once per show. The ad stays up after it,
        // and Close later turns this flag into the Finished result.
        _rewardEarned = true;
        sdk::RewardReceivedArgs reward{_rewarded.adUnit, "Reward", 1, {}};
        reward.adInfo.adUnitIdentifier = _rewarded.adUnit;
        reward.adInfo.placement = Placement;
        OnRewardedReceivedReward.Raise(this, reward);
    }
}

// ---- The screen -----------------------------------------------------------------

void SimulatedAdScreen::Build(SimulatedMediation& network) {
    // Kept as a plain pointer that the network's destructor clears, which is why the button
    // handlers below test it on each click.
    _network = &network;
    GameObject& root = gameObject();
    root.AddComponent<engine::Canvas>().sortOrder = SortOrder;

    GameObject& strip = Box(root, "Banner", {0.5f, 0}, {0, 0}, {1080, 150}, kBannerColor).gameObject();
    // Box tied the strip to a single point; this ties it to both bottom corners instead. The width
    // in sizeDelta is then what is added to the parent's width, so 0 spans the screen.
    strip.GetComponent<UiImage>()->SetAnchors({0, 0}, {1, 0}, {0.5f, 0});
    strip.GetComponent<UiImage>()->sizeDelta = {0, 150};
    Box(strip, "AdTag", {0, 0.5f}, {24, 0}, {90, 60}, kGold).raycastTarget = false;
    Label(strip, "AdTagText", {0, 0.5f}, {24, 0}, {80, 60}, texts::TextId::AdTag, 36);
    Label(strip, "Text", {0.5f, 0.5f}, {40, 0}, {860, 120}, texts::TextId::AdBannerText, 44);
    banner = &strip.AddComponent<UiButton>();
    banner->onClick.Add([this](const void*, const engine::EventArgs&) {
        if (_network) _network->ClickBanner();
    });
    // The strip and the overlay start switched off and Refresh alone turns them on.
    strip.SetActive(false);
    _bannerStrip = &strip;

    GameObject& overlay = Child(root, "Overlay");
    auto& backdrop = overlay.AddComponent<UiImage>();
    backdrop.Stretch();
    backdrop.color = kBackdrop;  // takes every touch: the game cannot be played under it

    UiImage& face = Box(overlay, "Card", {0.5f, 0.5f}, {0, 40}, {860, 1240}, kCard);
    face.fitInParent = true;  // a short landscape screen shrinks the card, above the banner's strip
    face.fitClearBelow = 150;
    GameObject& cardObject = face.gameObject();
    card = &cardObject.AddComponent<UiButton>();
    card->onClick.Add([this](const void*, const engine::EventArgs&) {
        if (_network) _network->ClickAdvertisement();
    });
    Box(cardObject, "AdTag", {0, 1}, {30, -30}, {110, 70}, kGold).raycastTarget = false;
    Label(cardObject, "AdTagText", {0, 1}, {30, -30}, {100, 70}, texts::TextId::AdTag, 44);
    _kind = &Label(cardObject, "Kind", {0.5f, 1}, {0, -40}, {500, 60}, "", 40);
    Label(cardObject, "Title", {0.5f, 1}, {0, -180}, {800, 160}, "Hexvale", 140, kGold);
    Label(cardObject, "Tagline", {0.5f, 1}, {0, -360}, {780, 140}, texts::TextId::AdTagline, 56);

    // Three tiles that bob in turn: the card's animation.
    GameObject& tiles = Child(cardObject, "Tiles");
    const Color kinds[] = {Color::FromHex(0x8cc152), Color::FromHex(0x3b7d3a), kSky};
    // The centres lie at -220, 0 and 220; tiles 180 wide leave gaps of 40.
    for (int i = 0; i < 3; ++i)
        Box(tiles, "Tile" + std::to_string(i), {0.5f, 0.5f}, {static_cast<float>(i - 1) * 220.0f, -60}, {180, 180},
            kinds[i])
            .raycastTarget = false;
    _tiles = &tiles;

    _countdown = &Label(cardObject, "Countdown", {0.5f, 0}, {0, 220}, {760, 80}, "", 52);
    UiImage& frame = Box(cardObject, "ProgressFrame", {0.5f, 0}, {0, 120}, {720, 50}, Color::FromHex(0x173b2b));
    frame.raycastTarget = false;
    _progressFrame = &frame.gameObject();
    UiImage& bar = Box(frame.gameObject(), "Progress", {0, 0.5f}, {0, 0}, {720, 50}, kGold);
    bar.fillMethod = engine::UiFillMethod::Horizontal;
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    _progress = &bar;

    // A child of the overlay and not of the card, so it keeps its corner and size when the card
    // shrinks, and closing does not count as a click on the ad.
    UiImage& closeFace = Box(overlay, "CloseButton", {1, 1}, {-40, -40}, {140, 140}, Color::FromHex(0x000000, 0.6f));
    closeButton = &closeFace.gameObject().AddComponent<UiButton>();
    closeButton->onClick.Add([this](const void*, const engine::EventArgs&) {
        if (_network) _network->Close();
    });
    _closeCaption = &Label(closeFace.gameObject(), "Caption", {0.5f, 0.5f}, {0, 0}, {140, 140}, "×", 96);
    overlay.SetActive(false);
    _overlay = &overlay;
}

bool SimulatedAdScreen::IsCovering() const { return _overlay && _overlay->ActiveSelf(); }

// Stricter than CanClose for a rewarded video: it also waits for the reward, so closing after true
// here gives Finished and not Skipped. An interstitial needs only its closing time.
bool SimulatedAdScreen::IsDoneWatching() const {
    if (!IsCovering() || !_network || !_network->CanClose()) return false;
    return _network->NowShowing() == SimulatedMediation::Showing::Interstitial || _network->RewardEarned();
}

void SimulatedAdScreen::Update() {
    // Unscaled time, so loads and countdowns go on when the game is paused by its time scale.
    const float step = engine::Engine::Current().Time().UnscaledDeltaTime();
    _clock += step;
    // Ticked before the refresh, so a show that starts, ends or earns its reward in this frame is
    // drawn that way in the same frame.
    if (_network) _network->Tick(step);
    Refresh();
}

// Brings the objects in line with the network and can be called at other times than Update, as
// ShowInterstitial does. Without a network both the banner and the overlay go off. Each object is
// fetched through its reference and skipped if it is gone.
void SimulatedAdScreen::Refresh() {
    const SimulatedMediation* network = _network;
    const bool showing = network && network->NowShowing() != SimulatedMediation::Showing::None;
    if (GameObject* strip = _bannerStrip.Get()) {
        // A full-screen ad hides the strip without touching the banner's own state, so it returns
        // by itself when the ad closes.
        const bool bannerShown = network && network->IsBannerShown() && !showing;
        if (strip->ActiveSelf() != bannerShown) strip->SetActive(bannerShown);
    }
    GameObject* overlay = _overlay.Get();
    if (!overlay) return;
    if (overlay->ActiveSelf() != showing) overlay->SetActive(showing);
    if (!showing) return;

    const bool rewarded = network->NowShowing() == SimulatedMediation::Showing::Rewarded;
    const float elapsed = network->ShowElapsed();
    if (UiText* kind = _kind.Get()) kind->text = texts::Get(rewarded ? texts::TextId::AdRewardedKind : texts::TextId::AdInterstitialKind);
    if (GameObject* frame = _progressFrame.Get(); frame && frame->ActiveSelf() != rewarded) frame->SetActive(rewarded);
    // The elapsed time runs on after the reward, so the share is held at 1. An interstitial has
    // its frame switched off and does not show the bar.
    if (UiImage* bar = _progress.Get())
        bar->fillAmount = std::min(1.0f, elapsed / SimulatedMediation::RewardedSeconds);
    if (UiText* countdown = _countdown.Get()) {
        if (rewarded) {
            // Rounded up, so 2.3 seconds left reads 3 and the last second reads 1. Zero does not
            // appear, because the tick that reaches the full time has already set the reward flag.
            const float left = SimulatedMediation::RewardedSeconds - elapsed;
            countdown->text = network->RewardEarned()
                                  ? texts::Get(texts::TextId::AdRewardEarned)
                                  : texts::Format(texts::TextId::AdRewardIn, {std::to_string(static_cast<int>(std::ceil(left)))});
        } else {
            // The text empties at the moment the closing time is reached, when the close button
            // appears in its place.
            const float left = SimulatedMediation::InterstitialCloseSeconds - elapsed;
            countdown->text =
                left > 0 ? texts::Format(texts::TextId::AdCloseIn, {std::to_string(static_cast<int>(std::ceil(left)))}) : "";
        }
    }
    if (UiButton* close = closeButton.Get()) {
        const bool canClose = network->CanClose();
        if (close->gameObject().ActiveSelf() != canClose) close->gameObject().SetActive(canClose);
    }
    // The cross on a rewarded video means that leaving now gives up the reward; the tick mark
    // means it is earned.
    if (UiText* caption = _closeCaption.Get()) caption->text = rewarded && network->RewardEarned() ? "✓" : "×";
    if (GameObject* tiles = _tiles.Get()) {
        int i = 0;
        for (engine::Transform* tile : tiles->transform().Children()) {
            // The scale swings between 0.70 and 1.00, one round taking about 1.57 seconds (2π /
            // 4). Each tile trails the one before it by 0.9 of phase, about 0.23 seconds.
            const float phase = _clock * 4.0f - static_cast<float>(i++) * 0.9f;
            tile->SetLocalScale(engine::Vec3(0.85f + 0.15f * std::sin(phase), 0.85f + 0.15f * std::sin(phase), 1.0f));
        }
    }
}

}  // namespace platform
