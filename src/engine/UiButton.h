#pragma once
// A button: presses arrive through the finger stream (Input.h). A press that
// starts on the button and ends on it clicks it, when the button is
// interactable at the moment of release. While held, the graphic on the
// button's object is tinted with the pressed colour. Touches on a child
// element (a label on the button) count as touches on the button.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class UiButton : public Component {
public:
    Event<> onClick;  // sender: the button
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, active and enabled, and no canvas group above says otherwise.
    bool IsInteractable() const;
    // Held by a finger that is over it now.
    bool IsPressed() const;
    // The tint for the graphic on the button's object.
    Color Tint() const;
    // Raises onClick when interactable (what a finished press does).
    void Click();

    // The button a touch on `object` goes to: on it or its nearest ancestor.
    static UiButton* Receiving(GameObject& object);
};

}  // namespace engine
