/*
 * Links each tutorial to its list item and reacts when the tutorial reports completion. Initialize
 * builds the lookup, hides the objects still to be unlocked, then starts the tutorials and listens
 * to them. The lookup stores pointers into tutorialItemList, so that list must not grow, shrink or
 * be reordered afterwards.
 */
#include "framework/IdleTutorial.h"

#include "engine/Log.h"

namespace brenvo_core {

void IdleTutorialManager::Initialize() {
    _tutorialDict.clear();
    for (const IdleTutorialItem& item : tutorialItemList) {
        IdleTutorial* tutorial = item.tutorial.Get();
        if (!tutorial) continue;
        // A tutorial listed twice keeps its first item.
        if (!_tutorialDict.emplace(tutorial, &item).second)
            engine::Log::Error(tutorial->gameObject().Name() + " is listed twice in the tutorial manager");
    }
    for (const IdleTutorialItem& item : tutorialItemList)
        for (const auto& object : item.objectsToOpen)
            if (object) object->SetActive(false);
    // The map is unordered, so no tutorial's Init() may rely on another's having run first.
    for (const auto& [tutorial, item] : _tutorialDict) {
        IdleTutorial* live = item->tutorial.Get();
        live->Init();
        // The sender arrives as a void pointer, so an override of FireOnTutorialComplete must
        // raise the event with an IdleTutorial pointer for this cast to hold.
        live->OnTutorialComplete.Add(
            [this](const void* sender, const engine::EventArgs&) { OnTutorialCompleted(static_cast<const IdleTutorial*>(sender)); });
    }
}

void IdleTutorialManager::OnTutorialCompleted(const IdleTutorial* tutorial) {
    auto found = _tutorialDict.find(tutorial);
    if (found == _tutorialDict.end()) {
        engine::Log::Error((tutorial ? tutorial->gameObject().Name() : std::string("A tutorial")) +
                           " must be added tutorial manager!");
        return;
    }
    // Opening comes before closing, so an object in both lists ends up hidden; the reactions run
    // last and see the final state.
    const IdleTutorialItem& item = *found->second;
    for (const auto& object : item.objectsToOpen)
        if (object) object->SetActive(true);
    for (const auto& object : item.objectsToClose)
        if (object) object->SetActive(false);
    for (const auto& reaction : item.OnTutorialComplete)
        if (reaction) reaction();
}

}  // namespace brenvo_core
