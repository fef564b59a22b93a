/*
 * Gives popup types readable names, which the popup manager puts in its error messages.
 */
#include "framework/PopupType.h"

namespace brenvo_core {

std::string ToString(PopupType type) {
    // There is no default case, so compilers that check enum switches can warn when a new type
    // lacks a name; until then it would print as its number, such as 12.
    switch (type) {
    case PopupType::PopupClaim: return "PopupClaim";
    case PopupType::PopupUpgrade: return "PopupUpgrade";
    case PopupType::LessonMenu: return "LessonMenu";
    case PopupType::ReminderMenu: return "ReminderMenu";
    case PopupType::Offer: return "Offer";
    case PopupType::PoolShopMenu: return "PoolShopMenu";
    case PopupType::CooldownPopup: return "CooldownPopup";
    case PopupType::PopupUpgradeSingle: return "PopupUpgradeSingle";
    case PopupType::MiniOffer: return "MiniOffer";
    case PopupType::OfferCentered: return "OfferCentered";
    case PopupType::OfferZoneCentered: return "OfferZoneCentered";
    case PopupType::TileOffer: return "TileOffer";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace brenvo_core
