/*
 * Finds or makes the popup for a requested type, opens it, and works through a queue of types.
 * Awake indexes the templates and ties NextPopup to LoadNextPopup, so it has to run before popups
 * are requested. From then on a closing popup raises that event, NextPopup takes the head of the
 * queue and LoadPopup opens it. A persistent popup is remembered after its first opening, and
 * later requests skip making and building it.
 */
#include "framework/PopupManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace brenvo_core {

void PopupManager::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    _nextPopupHandler = LoadNextPopup.Add([this](const void*, const engine::EventArgs&) { NextPopup(); });
    // The dictionary keeps positions in popupBaseList, so the list must not be reordered or
    // shortened afterwards.
    for (size_t i = 0; i < popupBaseList.size(); ++i) {
        const PopupType type = popupBaseList[i].popupType;
        // The first template of a type serves it; the others are a mistake
        // in the scene, and the templates after them still count.
        if (!_popupDict.emplace(type, i).second)
            engine::Log::Error("Popup template \"" + popupBaseList[i].prefab.name + "\" repeats the type " +
                               ToString(type) + "; the first template of that type is used");
    }
}

void PopupManager::OnDestroy() {
    // A duplicate that removed itself in Awake must not clear the pointer to the live manager.
    if (_instance == this) _instance = nullptr;
}

PopupBase* PopupManager::LoadPopup(PopupType popupType, std::function<void()> onBuilt, std::function<void()> onOpened,
                                   std::function<void()> onClosed, engine::Transform* spawnTransform) {
    PopupBase* popup = nullptr;
    if (auto found = _persistentPopupDict.find(popupType); found != _persistentPopupDict.end()) {
        popup = found->second.Get();
        if (!popup) _persistentPopupDict.erase(found);  // destroyed from outside: make it anew
    }
    if (!popup) {
        const auto entry = _popupDict.find(popupType);
        if (entry == _popupDict.end()) {
            engine::Log::Error("No popup template for the type " + ToString(popupType) + ": nothing opens");
            return nullptr;
        }
        const engine::Template& prefab = popupBaseList[entry->second].prefab;
        engine::GameObject& object =
            scene().Instantiate(prefab, spawnTransform ? spawnTransform : &transform());
        popup = object.GetComponent<PopupBase>();
        if (!popup) {
            engine::Log::Error("Popup template \"" + prefab.name + "\" makes no popup: nothing opens");
            engine::Destroy(object);
            return nullptr;
        }
        popup->popupType = popupType;
        object.transform().SetLocalPosition(engine::Vec3(0.0f));
        object.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        // Added before BuildPopup, which raises OnBuilt. The callbacks stay on the popup, so those
        // given for a persistent one run again at its later openings and closes.
        if (onBuilt) popup->OnBuilt.Add([call = std::move(onBuilt)](const void*, const engine::EventArgs&) { call(); });
        if (onOpened)
            popup->OnOpened.Add([call = std::move(onOpened)](const void*, const engine::EventArgs&) { call(); });
        if (onClosed)
            popup->OnClosed.Add([call = std::move(onClosed)](const void*, const engine::EventArgs&) { call(); });
        popup->BuildPopup();
    }
    popup->OnPopupOpened();
    if (popup->isPersistent && !_persistentPopupDict.count(popupType)) _persistentPopupDict[popupType] = popup;
    return popup;
}

PopupBase* PopupManager::OpenTileOfferPopup() { return LoadPopup(PopupType::TileOffer); }

void PopupManager::OpenLessonPopup() { LoadPopup(PopupType::LessonMenu); }

void PopupManager::CloseLessonPopup() {
    // Finds the popup only if it is persistent and was opened before; if it is already closed,
    // OnPopupClosed returns without effect.
    if (auto found = _persistentPopupDict.find(PopupType::LessonMenu); found != _persistentPopupDict.end())
        if (PopupBase* popup = found->second.Get()) popup->OnPopupClosed();
}

void PopupManager::OpenUpgradePopup() { LoadPopup(PopupType::PopupUpgrade); }

void PopupManager::QueuePopup(PopupType popupType) { _popupQueue.push_back(popupType); }

void PopupManager::OpenPopup() { LoadNextPopup.Raise(this); }

void PopupManager::NextPopup() {
    while (!_popupQueue.empty()) {
        const PopupType type = _popupQueue.front();
        _popupQueue.pop_front();
        if (LoadPopup(type)) return;
    }
}

void PopupManager::CloseAllPopups() {
    // Walks a list taken before the first close. Each close raises LoadNextPopup, and a popup the
    // queue opens meanwhile is not in that list.
    for (PopupBase* popup : ActivePopups()) popup->OnPopupClosed();
}

std::vector<PopupBase*> PopupManager::ActivePopups() const {
    std::vector<PopupBase*> open;
    // A closed popup fails IsOpen; the second test drops one that was destroyed without being
    // closed.
    for (PopupBase* popup : gameObject().GetComponentsInChildren<PopupBase>(false))
        if (popup->IsOpen() && !popup->gameObject().IsDestroyPending()) open.push_back(popup);
    return open;
}

}  // namespace brenvo_core
