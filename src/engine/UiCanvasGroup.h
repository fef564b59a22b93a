#pragma once
// Opacity and touch switches for an object and everything under it. Groups
// nest: alphas multiply, and a false switch anywhere above wins. A disabled
// group component has no effect; an object has at most one group.
#include <vector>

#include "engine/Component.h"

namespace engine {

class GameObject;
class UiCanvasGroup;

// What the groups above an object add up to.
struct UiGroupState {
    float alpha = 1;
    bool interactable = true;    // buttons under it react to presses
    bool blocksRaycasts = true;  // elements under it can be hit at all

    UiGroupState Under(const UiCanvasGroup& group) const;
};

class UiCanvasGroup : public Component {
public:
    ~UiCanvasGroup() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined state of the groups on the object and its ancestors up to its canvas.
    static UiGroupState StateOf(const GameObject& object);
    // Every group not yet freed, in creation order (a screen has a handful):
    // the hit test finds an object's group here rather than by a type test of
    // each of its components.
    static const std::vector<UiCanvasGroup*>& Live();

protected:
    void OnAttached() override;
};

}  // namespace engine
