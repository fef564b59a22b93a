#pragma once
// The settings panel's colour-blind switch: it shows and flips the
// colour-blind-safe scheme (engine::ColourVision) and keeps it in the
// preferences. The switch's knob slides on its own (ToggleButton).
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UiText.h"

namespace engine {
class Preferences;
}

namespace game {

class ColourSchemeSwitch : public engine::Component {
public:
    static constexpr const char* PreferenceKey = "hexvale_colour_blind";

    // The stored scheme (1: safe), shown from the start.
    static void ApplyStored(const engine::Preferences& preferences);

    // Editor values.
    engine::Ref<engine::UiText> stateText;
    engine::Color onColor;
    engine::Color offColor;

    void Awake() override;
    void OnDestroy() override;
    void Press();

private:
    void Show(bool placeKnob);
    engine::HandlerId _languageSubscription = 0;
};

}  // namespace game
