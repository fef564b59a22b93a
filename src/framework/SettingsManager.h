#pragma once
// The settings panel: sound, haptics and exit buttons.
#include "engine/Component.h"
#include "engine/Event.h"

namespace game {
class PlayerPrefsData;
}

namespace brenvo_core {

class AudioManager;
class HapticManager;

class SettingsManager : public engine::Component {
public:
    // Shows the stored settings on the panel's buttons.
    void SetButtonStatusOnInitialize(const game::PlayerPrefsData& prefs, AudioManager* audio, HapticManager* haptic);

    engine::Event<> OnSoundButtonClicked;
    engine::Event<> OnHapticButtonClicked;
    engine::Event<> OnExitButtonClicked;

    bool soundDisabled = false;
    bool hapticDisabled = false;
};

}  // namespace brenvo_core
