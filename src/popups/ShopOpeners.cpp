// The popup manager's openers of the shop's popups: each loads its type under
// the named parent and sets the popup up through its component.
#include <cctype>

#include "popups/OfferPopups.h"
#include "framework/PopupManager.h"
#include "popups/PopupOffers.h"
#include "popups/UpgradeMenus.h"

namespace brenvo_core {
namespace {

// A title with at least one visible character is returned unchanged, outer spaces included; an
// empty or blank one, such as two spaces, becomes "Upgrades".
std::string MenuTitle(const std::string& title) {
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char c : title)
        if (!std::isspace(static_cast<unsigned char>(c))) return title;
    return "Upgrades";
}

// An unset reference becomes a null parent instead of being dereferenced.
engine::Transform* ParentOf(const engine::Ref<engine::GameObject>& object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

// The shared path of the offer openers, which differ in the popup type they pass. The result is
// null when no popup of that type could be opened, and the offer is then not shown, so callers
// must check it.
SpecialOfferPopup* PopupManager::OpenOffer(PopupType type, std::shared_ptr<IPopupOffer> targetPopupOffer) {
    auto* popup = OpenAs<SpecialOfferPopup>(type);
    if (popup) popup->SetUpgrade(std::move(targetPopupOffer));
    return popup;
}

SpecialOfferPopup* PopupManager::OpenOfferPopupCentered(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    return OpenOffer(PopupType::OfferCentered, std::move(targetPopupOffer));
}
SpecialOfferPopup* PopupManager::OpenOfferZonePopupCentered(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    return OpenOffer(PopupType::OfferZoneCentered, std::move(targetPopupOffer));
}
SpecialOfferPopup* PopupManager::OpenSpecialOfferPopup(std::shared_ptr<IPopupOffer> targetPopupOffer) {
    return OpenOffer(PopupType::Offer, std::move(targetPopupOffer));
}
// Opens the same popup type as OpenSpecialOfferPopup, with the upgrade wrapped as an offer. The
// wrapper is created here and handed over, so the popup's shared_ptr is what keeps it alive.
SpecialOfferPopup* PopupManager::OpenUpgradeOffer(std::shared_ptr<UpgradeBase> upgradeBase) {
    return OpenOffer(PopupType::Offer, std::make_shared<UpgradePopupOffer>(std::move(upgradeBase)));
}

// The mini offer has its own component type, so it cannot go through OpenOffer, and it is placed
// under its own spawn object.
MiniOfferPopup* PopupManager::OpenMiniOfferPopup(std::shared_ptr<IPopupOffer> popupOffer) {
    auto* popup = OpenAs<MiniOfferPopup>(PopupType::MiniOffer, ParentOf(miniOfferSpawnTransform));
    if (popup) popup->SetOffer(std::move(popupOffer));
    return popup;
}

// Returns nothing, so the caller is not told whether the popup opened. The arguments are moved
// only if it did.
void PopupManager::OpenCooldownPopup(std::shared_ptr<ICooldownTarget> target,
                                     std::shared_ptr<game::Chronometer> chronometer) {
    if (auto* popup = OpenAs<CooldownPopupBase>(PopupType::CooldownPopup, ParentOf(cooldownSpawnTransform)))
        popup->SetCard(std::move(target), std::move(chronometer));
}

// The upgrades are passed as raw pointers and no ownership is taken here, so their owner must keep
// them alive.
UpgradeReminderPopup* PopupManager::OpenUpgradeReminder(const std::vector<UpgradeBase*>& upgradeBase) {
    auto* popup = OpenAs<UpgradeReminderPopup>(PopupType::ReminderMenu);
    if (popup) popup->SetUpgrade(upgradeBase);
    return popup;
}

// The tabbed and single menus share one component class and differ in the popup type opened; a
// blank title gets the default in both.
UpgradePopupMenuBase* PopupManager::OpenUpgradePopupTabs(const std::string& title) {
    auto* menu = OpenAs<UpgradePopupMenuBase>(PopupType::PopupUpgrade);
    if (menu) menu->ChangeTitle(MenuTitle(title));
    return menu;
}

UpgradePopupMenuBase* PopupManager::OpenUpgradePopupSingle(const std::string& title) {
    auto* menu = OpenAs<UpgradePopupMenuBase>(PopupType::PopupUpgradeSingle);
    if (menu) menu->ChangeTitle(MenuTitle(title));
    return menu;
}

// Builds on the title-only overload, so the title is set before the menu is filled for the type. A
// null menu is passed on to the caller.
UpgradePopupMenuBase* PopupManager::OpenUpgradePopupSingle(UpgradeType upgradeType, const std::string& title) {
    auto* menu = OpenUpgradePopupSingle(title);
    if (menu) menu->SetByType(upgradeType);
    return menu;
}

UpgradePopupMenuBase* PopupManager::OpenUpgradePopupSingle(const std::vector<UpgradeType>& upgradeTypeList,
                                                           const std::string& title) {
    // The same order as for one type, with the whole list handed to the menu in one call.
    auto* menu = OpenUpgradePopupSingle(title);
    if (menu) menu->SetByType(upgradeTypeList);
    return menu;
}

}  // namespace brenvo_core
