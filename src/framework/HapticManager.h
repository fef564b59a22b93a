#pragma once
// Vibration feedback; a no-op while switched off in the settings.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace game {
class ActiveSaveData;
}

namespace brenvo_core {

class HapticManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    bool IsDisable() const { return _isDisable; }
    void SetIsDisable(bool disable) { _isDisable = disable; }
    // Takes the switch from the save record at start.
    void SetButtonStatusOnInitialize(const game::ActiveSaveData& save);

    void GiveSuccessHaptic();
    void GiveLightHaptic();

private:
    bool _isDisable = false;
};

}  // namespace brenvo_core
