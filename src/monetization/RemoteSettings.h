#pragma once
// Every remote value the game reads: its key, its type and its built-in
// default, in one table. Readers call Get() (for example
// `TileManager::StandardStartTileCount()` returns
// `RemoteSettings::StandardStartTileCount.Get()`), so a key and its default
// are written down once. The three "v1_" values default to a field of the
// camera or swipe controller that reads them, so the reader passes it.
#include <cfloat>
#include <climits>
#include <cstdint>
#include <string>

#include "monetization/PublisherExtension.h"
#include "monetization/RemoteKeys.h"

namespace game {

template <typename T> struct RemoteSetting;

// Numbers carry the range the game can live with: remote values are typed by
// people, and a start queue of a billion tiles or a loading delay of a week
// would end every start. A value outside is held to the bound with a warning.
template <> struct RemoteSetting<int> {
    const char* key;
    int defaultValue;
    int minValue = INT_MIN;  // a setting without a range takes any value
    int maxValue = INT_MAX;
    int Get() const { return brenvo_core::PublisherExtension::GetRemoteInt(key, defaultValue, minValue, maxValue); }
};

template <> struct RemoteSetting<float> {
    const char* key;
    float defaultValue;
    float minValue = -FLT_MAX;
    float maxValue = FLT_MAX;
    float Get() const { return Get(defaultValue); }
    // With the default a component holds as a scene setting (the ads manager's thresholds).
    float Get(float sceneDefault) const {
        return brenvo_core::PublisherExtension::GetRemoteFloat(key, sceneDefault, minValue, maxValue);
    }
};

template <> struct RemoteSetting<bool> {
    const char* key;
    bool defaultValue;
    bool Get() const { return brenvo_core::PublisherExtension::GetRemoteBool(key, defaultValue); }
};

template <> struct RemoteSetting<std::string> {
    const char* key;
    const char* defaultValue;
    std::string Get() const { return brenvo_core::PublisherExtension::GetRemoteString(key, defaultValue); }
};

// A float whose default is a scene setting of the component that reads it.
struct RemoteSceneFloat {
    const char* key;
    float minValue;
    float maxValue;
    float Get(float sceneValue) const {
        return brenvo_core::PublisherExtension::GetRemoteFloat(key, sceneValue, minValue, maxValue);
    }
};

// The ranges, one table: key                      range           why
//   v0_standard_start_tile_count      0 .. 20,000     every queue tile is a live object
//   v0_tutorial_start_tile_count      0 .. 20,000     the same
//   v0_farm/forest/city/road/river_count  0 .. 10,000 bag weights; only roads and rivers
//                                                     is refused as a whole (TileManager)
//   mt_inter_ad_trigger_time,
//   mt_inter_ad_trigger_instant_play_threshold  10 .. 3,600 s  below a few seconds of play an
//                                                     interstitial would follow the last one
//                                                     at once, over and over
//   mt_delay_ads_init_duration        0 .. 30 s
//   mt_delay_first_loading_duration   0 .. 10 s       the first screen must end
//   mt_rate_us_show_level_number      0 .. INT_MAX    levels count up from 1
//   v1_swerve_speed                   0 .. 1,000      world units per second: a camera that
//                                                     flies off the board is no camera
//   v1_min_distance_to_move           0 .. 1          world units per reference pixel
//   v1_min_swerve_distance            0 .. 1,000      pixels; more would never pan
// The tutorial variant keeps any value: outside 1 to 3 the tutorial falls back to 1.
// A value of the wrong type, or one no number can hold, gives the default.
struct RemoteSettings {
    static constexpr int kMaxStartTiles = 20'000;
    static constexpr int kMaxWeight = 10'000;
    static constexpr float kMinAdSeconds = 10.0f;
    static constexpr float kMaxAdSeconds = 3'600.0f;

    // Board and tutorial.
    static constexpr RemoteSetting<int> StandardStartTileCount{RemoteKeys::StandardStartTileCount, 50, 0, kMaxStartTiles};
    static constexpr RemoteSetting<int> TutorialStartTileCount{RemoteKeys::TutorialStartTileCount, 30, 0, kMaxStartTiles};
    static constexpr RemoteSetting<int> ShowTutorialVariant{RemoteKeys::ShowTutorialVariant, 1};
    static constexpr RemoteSetting<bool> EnableTutorialAdTimer{RemoteKeys::EnableTutorialAdTimer, true};
    // Spawn weights of the element kinds in new tiles.
    static constexpr RemoteSetting<int> FarmCount{RemoteKeys::FarmCount, 90, 0, kMaxWeight};
    static constexpr RemoteSetting<int> ForestCount{RemoteKeys::ForestCount, 90, 0, kMaxWeight};
    static constexpr RemoteSetting<int> CityCount{RemoteKeys::CityCount, 90, 0, kMaxWeight};
    static constexpr RemoteSetting<int> RoadCount{RemoteKeys::RoadCount, 40, 0, kMaxWeight};
    static constexpr RemoteSetting<int> RiverCount{RemoteKeys::RiverCount, 40, 0, kMaxWeight};
    // "key,startPrice,costPerLevel/..." price overrides of upgrades.
    static constexpr RemoteSetting<std::string> OverrideUpgradePrice{RemoteKeys::OverrideUpgradePriceDataKey, ""};
    // Play-time report on or off.
    static constexpr RemoteSetting<bool> EnableComManager{RemoteKeys::EnableComManager,
                                                         DefaultValueKeys::EnableComManager};

    // Camera pan and horizontal swipe.
    static constexpr RemoteSceneFloat SwerveSpeed{"v1_swerve_speed", 0.0f, 1'000.0f};
    static constexpr RemoteSceneFloat MinDistanceToMove{"v1_min_distance_to_move", 0.0f, 1.0f};
    static constexpr RemoteSceneFloat MinSwerveDistance{"v1_min_swerve_distance", 0.0f, 1'000.0f};

    // Advertisements: interstitial timing, trigger points, banner. The ads
    // manager passes its own fields (30 and 90 s) as the thresholds' defaults.
    static constexpr RemoteSetting<float> InterAdTriggerThreshold{MonetizationRemoteKeys::InterAdTriggerTime, 30.0f,
                                                                  kMinAdSeconds, kMaxAdSeconds};
    static constexpr RemoteSetting<float> InterAdTriggerInstantPlayThreshold{
        MonetizationRemoteKeys::InterAdTriggerInstantPlayThreshold, 90.0f, kMinAdSeconds, kMaxAdSeconds};
    static constexpr RemoteSetting<bool> EnableAdTriggerPoints{MonetizationRemoteKeys::EnableAdTriggerPoints, false};
    static constexpr RemoteSetting<bool> EnableAdTriggerInstantPlay{
        MonetizationRemoteKeys::EnableInterAdTriggerInstantPlay, false};
    static constexpr RemoteSetting<bool> EnableInterAdsOnTriggerPoint{
        MonetizationRemoteKeys::EnableInterAdOnAdTriggerPoint, false};
    static constexpr RemoteSetting<bool> EnableBannerAds{MonetizationRemoteKeys::EnableBannerAd, true};
    static constexpr RemoteSetting<bool> EnableBannerCanvas{MonetizationRemoteKeys::EnableBannerCanvas, true};
    static constexpr RemoteSetting<float> DelayAdsInitDuration{MonetizationRemoteKeys::DelayAdsInitDuration, 1.0f, 0.0f, 30.0f};

    // Start-up, debug events and the store review.
    static constexpr RemoteSetting<float> DelayFirstLoadingDuration{
        MonetizationRemoteKeys::DelayFirstLoadingDuration, 1.0f, 0.0f, 10.0f};
    static constexpr RemoteSetting<bool> EnableAdsDebug{MonetizationRemoteKeys::EnableAdsDebug, false};
    static constexpr RemoteSetting<int> StoreReviewShowLevelNumber{
        MonetizationRemoteKeys::StoreReviewShowLevelNumber, 4, 0, INT_MAX};

    // The upgrade-card switches of brenvo_core::GenericRemoteKeys have no key
    // text in this game; their readers pass false (rewarded) and true (normal).
};

}  // namespace game
