#pragma once
// Names of the remotely tunable values. The key texts are what the publisher
// sets in the remote configuration, so they never change once released.
#include <string>

namespace game {

// The game's own keys ("v0_").
struct RemoteKeys {
    static constexpr const char* ExampleKey = "v0_example_key";
    static constexpr const char* EnableComManager = "v0_enable_com_manager";
    static constexpr const char* OverrideUpgradePriceDataKey = "v0_override_upgrade_price";
    static constexpr const char* StandardStartTileCount = "v0_standard_start_tile_count";
    static constexpr const char* TutorialStartTileCount = "v0_tutorial_start_tile_count";
    static constexpr const char* ShowTutorialVariant = "v0_show_tutorial_variant";
    static constexpr const char* EnableTutorialAdTimer = "v0_enable_tutorial_ad_timer";
    static constexpr const char* FarmCount = "v0_farm_count";
    static constexpr const char* ForestCount = "v0_forest_count";
    static constexpr const char* CityCount = "v0_city_count";
    static constexpr const char* RoadCount = "v0_road_count";
    static constexpr const char* RiverCount = "v0_river_count";
    static constexpr const char* EnableUndoPlacement = "v0_enable_undo_placement";
};

// Advertisement and review keys ("mt_").
struct MonetizationRemoteKeys {
    static constexpr const char* FirstTimeInterAdDelayDuration = "mt_first_time_inter_ad_delay_duration";
    static constexpr const char* InterAdTriggerTime = "mt_inter_ad_trigger_time";
    static constexpr const char* DelayFirstLoadingDuration = "mt_delay_first_loading_duration";
    static constexpr const char* DelayAdsInitDuration = "mt_delay_ads_init_duration";
    static constexpr const char* EnableAdsDebug = "mt_enable_ads_debug";
    static constexpr const char* EnableRateUsTimer = "mt_enable_rate_us_timer";
    static constexpr const char* RateUsTriggerTime = "mt_rate_us_trigger_time";
    static constexpr const char* EnableInterAdTriggerInstantPlay = "mt_enable_inter_ad_trigger_instant_play";
    static constexpr const char* EnableInterAdOnAdTriggerPoint = "mt_enable_inter_ad_on_ad_trigger_point";
    static constexpr const char* InterAdTriggerInstantPlayThreshold = "mt_inter_ad_trigger_instant_play_threshold";
    static constexpr const char* EnableAdTriggerPoints = "mt_enable_ad_trigger_points";
    static constexpr const char* EnableInterAdOnNextLevelButtonClicked =
        "mt_enable_inter_ad_on_next_level_button_clicked";
    static constexpr const char* EnableInterAdOnLevelCompleted = "mt_enable_inter_ad_on_level_completed";
    static constexpr const char* InterAdStartLevelNumber = "mt_start_all_inter_ads_level_number";
    static constexpr const char* StoreReviewShowLevelNumber = "mt_rate_us_show_level_number";
    static constexpr const char* EnableBannerAd = "mt_enable_banner_ad";
    static constexpr const char* EnableBannerCanvas = "mt_enable_banner_canvas";
};

// Built-in defaults kept beside the keys; only EnableComManager is read.
struct DefaultValueKeys {
    static constexpr bool IsDevelopment = false;
    static constexpr int StoreReviewShowLevelNumber = 2;
    static constexpr bool EnableInterAdOnNextLevelButtonClicked = true;
    static constexpr bool EnableInterAdOnLevelCompleted = false;
    static constexpr int InterAdStartLevelNumber = 3;
    static constexpr bool EnableComManager = true;
};

}  // namespace game

namespace brenvo_core {

// The framework's upgrade-card switches. This game assigns no key text, so
// the reads return their defaults until a game that uses upgrade cards does.
struct GenericRemoteKeys {
    static inline std::string EnableRewardedButtonForUpgrades;
    static inline std::string EnableNormalButtonForUpgrades;
};

}  // namespace brenvo_core
