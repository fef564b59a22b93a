/*
 * Keeps a settings switch in step with the colour-blind-safe scheme. The current scheme lives in
 * engine::ColourVision and is read from there on each redraw, so the component holds no copy that
 * could drift. A press flips the scheme, stores it and redraws, while a language change only
 * redraws. ApplyStored needs no instance.
 */
#include "framework/ColourSchemeSwitch.h"

#include "engine/ColourVision.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/Singleton.h"
#include "framework/ToggleController.h"
#include "texts/Language.h"

namespace game {

void ColourSchemeSwitch::ApplyStored(const engine::Preferences& preferences) {
    // A missing key reads as 0, so the scheme stays off until the stored value is exactly 1.
    engine::ColourVision::SetSafe(preferences.GetInt(PreferenceKey, 0) == 1);
}

void ColourSchemeSwitch::Awake() {
    Show(true);
    // The handlers capture this Ref and test it before use, so a call that comes after the
    // component is gone does not touch it.
    engine::Ref<ColourSchemeSwitch> self(this);
    if (auto* button = gameObject().GetComponent<engine::UiButton>()) {
        button->onClick.Add([self](const void*, const engine::EventArgs&) {
            brenvo_core::PlayUIOrLog(brenvo_core::Singleton::Get<brenvo_core::AudioManager>(),
                                     brenvo_core::AudioClipHelper::ButtonUI);
            if (ColourSchemeSwitch* toggle = self.Get()) toggle->Press();
        });
    }
    _languageSubscription = texts::LanguageChanged().Add([self](const void*, const engine::EventArgs&) {
        if (ColourSchemeSwitch* toggle = self.Get()) toggle->Show(false);
    });
}

void ColourSchemeSwitch::OnDestroy() {
    // The language event is shared and outlives this component. Zeroing the id makes a second call
    // harmless.
    if (_languageSubscription) texts::LanguageChanged().Remove(_languageSubscription);
    _languageSubscription = 0;
}

void ColourSchemeSwitch::Press() {
    const bool safe = !engine::ColourVision::Safe();
    engine::ColourVision::SetSafe(safe);
    engine::Preferences& preferences = engine::Engine::Current().Preferences();
    preferences.SetInt(PreferenceKey, safe ? 1 : 0);
    preferences.Flush();  // a setting: kept at once, like the other switches
    Show(false);
}

void ColourSchemeSwitch::Show(bool placeKnob) {
    const bool safe = engine::ColourVision::Safe();
    if (auto* face = gameObject().GetComponent<engine::UiImage>()) face->color = safe ? onColor : offColor;
    // Only Awake places the knob directly; after a press it slides by itself, and resetting t here
    // would disturb that slide.
    if (auto* toggle = gameObject().GetComponent<::ToggleController>(); toggle && placeKnob) {
        toggle->isOn = safe;
        toggle->switching = false;
        toggle->t = 0;
        toggle->SetupToggle();
    }
    if (engine::UiText* text = stateText.Get())
        text->text = texts::Get(safe ? texts::TextId::SwitchOn : texts::TextId::SwitchOff);
}

}  // namespace game
