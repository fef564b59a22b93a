#pragma once
// The base of the buttons on offer and upgrade cards: a clickable control
// with a label, and objects shown and hidden when the button is finished
// (bought out, used up). The base press does nothing; subclasses and cards
// give it meaning.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"

namespace brenvo_core {

class PopupButtonBase : public engine::Component {
public:
    engine::Ref<engine::UiButton> button;
    engine::Ref<engine::UiText> buttonText;
    std::vector<engine::Ref<engine::GameObject>> openOnFinished;   // shown when the button finishes
    std::vector<engine::Ref<engine::GameObject>> closeOnFinished;  // hidden when it finishes
    engine::Color DefaultDisableColor;  // the control's disabled colour when the button was made

    engine::UiButton* Button() const { return button.Get(); }
    engine::UiText* ButtonText() const { return buttonText.Get(); }

    // Records the disabled colour and makes OnButtonPressed the click handler.
    void Awake() override;
    void OnDestroy() override;
    virtual void ChangeButtonText(const std::string& t);
    virtual void OnButtonPressed() {}
    // No longer clickable, keeping its normal look; the finish objects swap.
    virtual void OnFinished();
    // Clickable again with its own disabled colour; the finish objects swap back.
    virtual void OnFinishedRevert();
    // White (the normal look kept) or the recorded disabled colour.
    void SetDisableColor(bool sustainColor);

private:
    engine::HandlerId _clickHandler = 0;
};

}  // namespace brenvo_core
