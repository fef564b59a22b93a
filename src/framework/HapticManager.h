#pragma once
// Vibration feedback: nine named pulses, each dropped while vibration is
// switched off in the settings.
#include "engine/Component.h"
#include "engine/Haptics.h"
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
    // Takes the switch from the save record at start (a scene without a settings panel).
    void SetButtonStatusOnInitialize(const game::ActiveSaveData& save);

    void GiveSelectionHaptic() { Give(engine::HapticPreset::Selection); }
    void GiveSuccessHaptic() { Give(engine::HapticPreset::Success); }
    void GiveWarningHaptic() { Give(engine::HapticPreset::Warning); }
    void GiveFailureHaptic() { Give(engine::HapticPreset::Failure); }
    void GiveLightHaptic() { Give(engine::HapticPreset::LightImpact); }
    void GiveMediumHaptic() { Give(engine::HapticPreset::MediumImpact); }
    void GiveHardHaptic() { Give(engine::HapticPreset::HeavyImpact); }
    void GiveRigidHaptic() { Give(engine::HapticPreset::RigidImpact); }
    void GiveSoftHaptic() { Give(engine::HapticPreset::SoftImpact); }

private:
    void Give(engine::HapticPreset preset);

    bool _isDisable = false;
};

}  // namespace brenvo_core
