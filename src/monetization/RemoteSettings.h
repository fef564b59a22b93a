#pragma once
// Every remote value the game reads: its key, its type and its built-in
// default, in one table. Readers call Get() (for example
// `TileManager::StandardStartTileCount()` returns
// `RemoteSettings::StandardStartTileCount.Get()`), so a key and its default
// are written down once. The three "v1_" values default to a field of the
// camera or swipe controller that reads them, so the reader passes it.
#include <cstdint>
#include <string>

#include "monetization/PublisherExtension.h"
#include "monetization/RemoteKeys.h"

namespace game {

template <typename T> struct RemoteSetting;

template <> struct RemoteSetting<int> {
    const char* key;
    int defaultValue;
    int Get() const { return brenvo_core::PublisherExtension::GetRemoteInt(key, defaultValue); }
};

template <> struct RemoteSetting<float> {
    const char* key;
    float defaultValue;
    float Get() const { return brenvo_core::PublisherExtension::GetRemoteFloat(key, defaultValue); }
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
    float Get(float sceneValue) const { return brenvo_core::PublisherExtension::GetRemoteFloat(key, sceneValue); }
};

struct RemoteSettings {
    // Board and tutorial.
    static constexpr RemoteSetting<int> StandardStartTileCount{RemoteKeys::StandardStartTileCount, 50};
    static constexpr RemoteSetting<int> TutorialStartTileCount{RemoteKeys::TutorialStartTileCount, 30};
    static constexpr RemoteSetting<int> ShowTutorialVariant{RemoteKeys::ShowTutorialVariant, 1};
    static constexpr RemoteSetting<bool> EnableTutorialAdTimer{RemoteKeys::EnableTutorialAdTimer, true};
    // Spawn weights of the element kinds in new tiles.
    static constexpr RemoteSetting<int> FarmCount{RemoteKeys::FarmCount, 90};
    static constexpr RemoteSetting<int> ForestCount{RemoteKeys::ForestCount, 90};
    static constexpr RemoteSetting<int> CityCount{RemoteKeys::CityCount, 90};
    static constexpr RemoteSetting<int> RoadCount{RemoteKeys::RoadCount, 40};
    static constexpr RemoteSetting<int> RiverCount{RemoteKeys::RiverCount, 40};
    // "key,startPrice,costPerLevel/..." price overrides of upgrades.
    static constexpr RemoteSetting<std::string> OverrideUpgradePrice{RemoteKeys::OverrideUpgradePriceDataKey, ""};
    // Play-time report on or off.
    static constexpr RemoteSetting<bool> EnableComManager{RemoteKeys::EnableComManager,
                                                         DefaultValueKeys::EnableComManager};

    // Camera pan and horizontal swipe.
    static constexpr RemoteSceneFloat SwerveSpeed{"v1_swerve_speed"};
    static constexpr RemoteSceneFloat MinDistanceToMove{"v1_min_distance_to_move"};
    static constexpr RemoteSceneFloat MinSwerveDistance{"v1_min_swerve_distance"};

    // Advertisements: interstitial timing, trigger points, banner.
    static constexpr RemoteSetting<float> InterAdTriggerThreshold{MonetizationRemoteKeys::InterAdTriggerTime, 30.0f};
    static constexpr RemoteSetting<float> InterAdTriggerInstantPlayThreshold{
        MonetizationRemoteKeys::InterAdTriggerInstantPlayThreshold, 90.0f};
    static constexpr RemoteSetting<bool> EnableAdTriggerPoints{MonetizationRemoteKeys::EnableAdTriggerPoints, false};
    static constexpr RemoteSetting<bool> EnableAdTriggerInstantPlay{
        MonetizationRemoteKeys::EnableInterAdTriggerInstantPlay, false};
    static constexpr RemoteSetting<bool> EnableInterAdsOnTriggerPoint{
        MonetizationRemoteKeys::EnableInterAdOnAdTriggerPoint, false};
    static constexpr RemoteSetting<bool> EnableBannerAds{MonetizationRemoteKeys::EnableBannerAd, true};
    static constexpr RemoteSetting<bool> EnableBannerCanvas{MonetizationRemoteKeys::EnableBannerCanvas, true};
    static constexpr RemoteSetting<float> DelayAdsInitDuration{MonetizationRemoteKeys::DelayAdsInitDuration, 1.0f};

    // Start-up, debug events and the store review.
    static constexpr RemoteSetting<float> DelayFirstLoadingDuration{
        MonetizationRemoteKeys::DelayFirstLoadingDuration, 1.0f};
    static constexpr RemoteSetting<bool> EnableAdsDebug{MonetizationRemoteKeys::EnableAdsDebug, false};
    static constexpr RemoteSetting<int> StoreReviewShowLevelNumber{
        MonetizationRemoteKeys::StoreReviewShowLevelNumber, 4};

    // The upgrade-card switches of brenvo_core::GenericRemoteKeys have no key
    // text in this game; their readers pass false (rewarded) and true (normal).
};

}  // namespace game
