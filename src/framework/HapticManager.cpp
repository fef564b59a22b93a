/*
 * Plays pulses through the engine, stamped with the current game time, unless the switch last
 * copied from the save or set directly is on.
 */
#include "framework/HapticManager.h"

#include "framework/ActiveSaveData.h"
#include "engine/Engine.h"

namespace brenvo_core {

void HapticManager::SetButtonStatusOnInitialize(const game::ActiveSaveData& save) { _isDisable = save.hapticDisabled; }

void HapticManager::Give(engine::HapticPreset preset) {
    if (_isDisable) return;
    engine::Engine& engine = engine::Engine::Current();
    engine.Haptics().Play(preset, engine.Time().GameTime());
}

}  // namespace brenvo_core
