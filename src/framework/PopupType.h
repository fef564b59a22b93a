#pragma once
// The kinds of popup the manager knows, how a popup's window comes in, and
// the two button settings that offer cards read.
#include <string>

namespace brenvo_core {

enum class PopupType {
    PopupClaim = 0,
    PopupUpgrade = 1,
    LessonMenu = 2,
    ReminderMenu = 3,
    Offer = 4,
    PoolShopMenu = 5,
    CooldownPopup = 6,
    PopupUpgradeSingle = 7,
    MiniOffer = 8,
    OfferCentered = 9,
    OfferZoneCentered = 10,
    TileOffer = 11,
};

// "TileOffer" for PopupType::TileOffer; the number for a value outside the list.
std::string ToString(PopupType type);

enum class OpeningType {
    Scale = 0,
    SyncedPositionAndScale = 1,
    Position = 2,
};

enum class PopupButtonInteractionType {
    Direct = 0,
    WithTimer = 1,
};

enum class RewardedPopupButtonPurchaseType {
    Single = 0,
    Multiple = 1,
    None = 2,
};

}  // namespace brenvo_core
