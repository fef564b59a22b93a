#pragma once
// Analytics event names and attribution tokens. Names are lower snake case;
// rewarded outcomes start with "rw_".
#include <string>

namespace game {

struct EventKeys {
    static constexpr const char* ExampleKey = "example_key";
    static constexpr const char* QuestCompleted = "quest_completed";
    static constexpr const char* TutorialCompleted = "tutorial_completed";
    static constexpr const char* TutorialStarted = "tutorial_started";
    static constexpr const char* TileOfferRewardedClaimed = "rw_tile_offer_claimed";
    static constexpr const char* TileOfferFailedOrSkipped = "tile_offer_failed_or_skipped";
    static constexpr const char* GameEndTilesClaimedRewarded = "rw_game_end_tiles_claimed";
    static constexpr const char* GameEndTilesFailed = "game_end_tiles_failed_or_skipped";
    static constexpr const char* UndoPlacement = "undo_placement";
    static constexpr const char* UndoPlacementFailedOrSkipped = "undo_placement_failed_or_skipped";
    static constexpr const char* OnReplayButtonPressed = "replay_button_pressed";
    static constexpr const char* OnSettingsButtonClicked = "settings_button_clicked";
    static constexpr const char* OnHapticButtonClicked = "haptic_button_clicked";
    static constexpr const char* OnSoundButtonClicked = "sound_button_clicked";
    static constexpr const char* OnScoreSpawned = "score_spawned_transaction";
};

struct MonetizationEventKeys {
    static constexpr const char* TandorAdsInit = "tandor_ads_init";
    static constexpr const char* BannerAdStatus = "banner_ad_status";
    static constexpr const char* InterAdStatus = "inter_ad_status";
    static constexpr const char* InterAdImpression = "inter_ad_impression";
    static constexpr const char* RewardedAdStatus = "rewarded_ad_status";
    static constexpr const char* InterTimerDebug = "inter_timer";
    static constexpr const char* OnRewardedGroundPurchased = "rw_ground_purchase";
    static constexpr const char* RateUs = "rate_us";
};

// Event tokens of the attribution service for the levels that report an
// install's progress; the service issues them per app (6 lower-case letters
// and digits). These are this build's placeholders.
struct AttributionKeys {
    static constexpr const char* AttributionLevel10 = "lvl010";
    static constexpr const char* AttributionLevel20 = "lvl020";
    static constexpr const char* AttributionLevel30 = "lvl030";
    static constexpr const char* AttributionLevel40 = "lvl040";
    static constexpr const char* AttributionLevel50 = "lvl050";
};

}  // namespace game

namespace brenvo_core {

struct GenericEventKeys {
    static constexpr const char* OnSpecialOfferRewardedClaimed = "rw_special_offer_claimed";
    static constexpr const char* OnSpecialOfferUnlockClaimed = "rw_special_offer_unlock_claimed";
    static constexpr const char* OnSpecialOfferDirectClaimed = "special_offer_direct_claimed";
    static constexpr const char* OnSpecialOfferClaimedWithMoney = "special_offer_claimed_with_money";
    // Upgrade cards and mini offers: named by the shop that uses them (a game
    // may rename them; an empty name sends nothing).
    static inline std::string OnUpgradePurchasedWithMoney = "upgrade_purchased_with_money";
    static inline std::string OnUpgradePurchasedWithRewarded = "rw_upgrade_purchased";
    static inline std::string OnUpgradeUnlockRewarded = "rw_upgrade_unlock_claimed";
    static inline std::string MiniOfferRewardedClaimed = "rw_mini_offer_claimed";
    static inline std::string MiniOfferRewardedUnlockClaimed = "rw_mini_offer_unlock_claimed";
    static inline std::string MiniOfferDirectClaimed = "mini_offer_direct_claimed";
    static inline std::string MiniOfferClaimedWithMoney = "mini_offer_claimed_with_money";
};

}  // namespace brenvo_core
