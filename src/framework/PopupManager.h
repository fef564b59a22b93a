#pragma once
// Opens popups by type. It keeps one template per type, makes a live popup
// from it on request, keeps persistent popups for reuse and opens queued
// popups one after another, one each time a popup closes. Reached through
// Instance: the first manager created; a later one removes itself.
//
// The popups are children of the manager, whose object carries the canvas
// they are drawn on (above the HUD's).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Template.h"
#include "framework/Chronometer.h"
#include "framework/PopupBase.h"
#include "framework/PopupType.h"

namespace brenvo_core {

class CooldownPopupBase;
class ICooldownTarget;
class IPopupOffer;
class MiniOfferPopup;
class SpecialOfferPopup;
class UpgradeBase;
class UpgradePopupMenuBase;
class UpgradeReminderPopup;
enum class UpgradeType;

// A popup template as the scene lists it: the type it serves and the builder
// of its object, whose root carries the PopupBase (or a subclass).
struct PopupTemplate {
    PopupType popupType = PopupType::PopupClaim;
    engine::Template prefab;
};

class PopupManager : public engine::Component {
public:
    // The live manager, or nullptr when the scene has none.
    static PopupManager* Instance() { return _instance; }

    std::vector<PopupTemplate> popupBaseList;  // read when the manager is created
    engine::Ref<engine::GameObject> cooldownSpawnTransform;  // parents of those popups; the manager when unset
    engine::Ref<engine::GameObject> miniOfferSpawnTransform;

    // Run whenever any popup closes; holds NextPopup.
    engine::Event<> LoadNextPopup;

    void Awake() override;
    void OnDestroy() override;

    // Type -> index into popupBaseList.
    const std::map<PopupType, size_t>& PopupDict() const { return _popupDict; }
    bool HasTemplate(PopupType type) const { return _popupDict.count(type) != 0; }

    // Opens a popup of the type under spawnTransform (the manager when none)
    // and returns it. A persistent popup already made is opened again as it
    // is, without the new callbacks. A type without a template logs an error
    // and opens nothing (nullptr).
    PopupBase* LoadPopup(PopupType popupType, std::function<void()> onBuilt = {}, std::function<void()> onOpened = {},
                         std::function<void()> onClosed = {}, engine::Transform* spawnTransform = nullptr);
    // LoadPopup, then the popup's component of class T: nullptr when it opened
    // nothing or has no such component. What the typed openers are made of.
    template <typename T> T* OpenAs(PopupType popupType, engine::Transform* spawnTransform = nullptr) {
        PopupBase* popup = LoadPopup(popupType, {}, {}, {}, spawnTransform);
        return popup ? popup->GetComponent<T>() : nullptr;
    }

    // The board's tile offer window (the board's own popup class, which the
    // framework does not know: the board takes its component from it).
    PopupBase* OpenTileOfferPopup();
    void OpenLessonPopup();
    void CloseLessonPopup();
    void OpenUpgradePopup();

    // The shop's openers (ShopOpeners.cpp); each returns the popup's
    // component, nullptr when the type has no template.
    SpecialOfferPopup* OpenOfferPopupCentered(std::shared_ptr<IPopupOffer> targetPopupOffer);
    SpecialOfferPopup* OpenOfferZonePopupCentered(std::shared_ptr<IPopupOffer> targetPopupOffer);
    SpecialOfferPopup* OpenSpecialOfferPopup(std::shared_ptr<IPopupOffer> targetPopupOffer);
    SpecialOfferPopup* OpenUpgradeOffer(std::shared_ptr<UpgradeBase> upgradeBase);
    MiniOfferPopup* OpenMiniOfferPopup(std::shared_ptr<IPopupOffer> popupOffer);
    // The popup follows the chronometer counting the cooldown.
    void OpenCooldownPopup(std::shared_ptr<ICooldownTarget> target, std::shared_ptr<game::Chronometer> chronometer);
    UpgradeReminderPopup* OpenUpgradeReminder(const std::vector<UpgradeBase*>& upgradeBase);
    // An empty or blank title reads "Upgrades".
    UpgradePopupMenuBase* OpenUpgradePopupTabs(const std::string& title);
    UpgradePopupMenuBase* OpenUpgradePopupSingle(const std::string& title);
    UpgradePopupMenuBase* OpenUpgradePopupSingle(UpgradeType upgradeType, const std::string& title);
    UpgradePopupMenuBase* OpenUpgradePopupSingle(const std::vector<UpgradeType>& upgradeTypeList, const std::string& title);

    void QueuePopup(PopupType popupType);
    // Opens the head of the queue (runs LoadNextPopup).
    void OpenPopup();
    // Opens the type at the head of the queue, if any; a type that cannot be
    // opened is dropped and the next one tried.
    void NextPopup();
    // Closes every open popup under the manager, in child order.
    void CloseAllPopups();

    // The open popups under the manager in child order (the last is on top).
    std::vector<PopupBase*> ActivePopups() const;
    bool AnyPopupOpen() const { return !ActivePopups().empty(); }
    size_t QueuedCount() const { return _popupQueue.size(); }

private:
    SpecialOfferPopup* OpenOffer(PopupType type, std::shared_ptr<IPopupOffer> targetPopupOffer);
    static inline PopupManager* _instance = nullptr;
    std::map<PopupType, size_t> _popupDict;
    std::deque<PopupType> _popupQueue;
    std::map<PopupType, engine::Ref<PopupBase>> _persistentPopupDict;
    engine::HandlerId _nextPopupHandler = 0;
};

}  // namespace brenvo_core
