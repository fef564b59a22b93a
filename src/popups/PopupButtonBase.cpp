/*
 * Wires a button's click to OnButtonPressed and switches the button between its usable and
 * finished states. OnFinished and OnFinishedRevert are mirror images, so a change to one needs its
 * counterpart in the other.
 */
#include "popups/PopupButtonBase.h"

namespace brenvo_core {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->SetActive(active);
}

}  // namespace

void PopupButtonBase::Awake() {
    if (engine::UiButton* control = button.Get()) {
        // Must be read before the first OnFinished, which overwrites the control's colour with
        // white; recorded later, white would be what OnFinishedRevert restores.
        DefaultDisableColor = control->disabledColor;
        _clickHandler = control->onClick.Add([this](const void*, const engine::EventArgs&) { OnButtonPressed(); });
    }
}

void PopupButtonBase::OnDestroy() {
    if (engine::UiButton* control = button.Get()) control->onClick.Remove(_clickHandler);
}

void PopupButtonBase::ChangeButtonText(const std::string& t) {
    if (engine::UiText* label = buttonText.Get()) label->text = t;
}

void PopupButtonBase::SetDisableColor(bool sustainColor) {
    if (engine::UiButton* control = button.Get())
        control->disabledColor = sustainColor ? engine::Color(1, 1, 1, 1) : DefaultDisableColor;
}

void PopupButtonBase::OnFinished() {
    if (engine::UiButton* control = button.Get()) control->interactable = false;
    // The control is now drawn in its disabled colour, so that colour is made white to keep the
    // button from looking greyed out.
    SetDisableColor(true);
    SetAllActive(openOnFinished, true);
    SetAllActive(closeOnFinished, false);
}

void PopupButtonBase::OnFinishedRevert() {
    if (engine::UiButton* control = button.Get()) control->interactable = true;
    SetDisableColor(false);
    SetAllActive(openOnFinished, false);
    SetAllActive(closeOnFinished, true);
}

}  // namespace brenvo_core
