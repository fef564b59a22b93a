#include "framework/SettingsManager.h"

#include "board/PlayerPrefsData.h"

namespace brenvo_core {

void SettingsManager::SetButtonStatusOnInitialize(const game::PlayerPrefsData& prefs, AudioManager* /*audio*/,
                                                  HapticManager* /*haptic*/) {
    soundDisabled = prefs.SoundDisabled();
    hapticDisabled = prefs.HapticDisabled();
}

}  // namespace brenvo_core
