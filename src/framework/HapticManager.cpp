#include "framework/HapticManager.h"

#include "board/ActiveSaveData.h"

namespace brenvo_core {

void HapticManager::SetButtonStatusOnInitialize(const game::ActiveSaveData& save) { _isDisable = save.hapticDisabled; }

// No vibration device yet: the pulses are accepted and dropped.
void HapticManager::GiveSuccessHaptic() {}
void HapticManager::GiveLightHaptic() {}

}  // namespace brenvo_core
