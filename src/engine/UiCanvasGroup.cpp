/*
 * Folds the enabled groups between an object and its canvas into one opacity and two switches, and
 * keeps a shared list of the attached groups. Attaching enters a group in that list and its
 * destructor takes it out again, so no pointer there outlives its group.
 */
#include "engine/UiCanvasGroup.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<UiCanvasGroup*>& LiveGroups() {
    static std::vector<UiCanvasGroup*> groups;
    return groups;
}

}  // namespace

void UiCanvasGroup::OnAttached() { LiveGroups().push_back(this); }

UiCanvasGroup::~UiCanvasGroup() { std::erase(LiveGroups(), this); }

const std::vector<UiCanvasGroup*>& UiCanvasGroup::Live() { return LiveGroups(); }

UiGroupState UiGroupState::Under(const UiCanvasGroup& group) const {
    if (!group.Enabled()) return *this;
    return UiGroupState{alpha * Clamp01(group.alpha), interactable && group.interactable,
                        blocksRaycasts && group.blocksRaycasts};
}

UiGroupState UiCanvasGroup::StateOf(const GameObject& object) {
    UiGroupState state;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        // Read before the canvas test, so a group on the canvas object itself still counts.
        if (const UiCanvasGroup* g = t->gameObject().GetComponent<UiCanvasGroup>()) state = state.Under(*g);
        if (t->gameObject().GetComponent<Canvas>()) break;  // groups do not reach across canvases
    }
    return state;
}

}  // namespace engine
