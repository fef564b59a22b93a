/*
 * Decides whether a button reacts, which tint it shows and which button a touched object belongs
 * to. Click and Tint share the IsInteractable test, so look and behaviour agree.
 */
#include "engine/UiButton.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiCanvasGroup.h"

namespace engine {

bool UiButton::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !IsDestroyPending() &&
           UiCanvasGroup::StateOf(gameObject()).interactable;
}

bool UiButton::IsPressed() const { return Engine::HasCurrent() && Engine::Current().Input().IsPressing(*this); }

Color UiButton::Tint() const {
    // Tested first, so a button switched off while held shows the disabled colour.
    if (!IsInteractable()) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

void UiButton::Click() {
    if (IsInteractable()) onClick.Raise(this);
}

UiButton* UiButton::Receiving(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        // Looked up before the canvas test, so a button on the canvas object itself is found.
        if (UiButton* b = t->gameObject().GetComponent<UiButton>()) return b;
        if (t->gameObject().GetComponent<Canvas>()) break;  // buttons never span canvases
    }
    return nullptr;
}

}  // namespace engine
