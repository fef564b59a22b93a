#pragma once
// Haptics through the browser's vibrate call (navigator.vibrate), where the
// browser has one (Android's; not iOS Safari's): each preset pulse is a short
// vibration pattern. Without it, pulses are dropped quietly.
#include "engine/Haptics.h"

namespace platform {

class WebVibrationBackend : public engine::IHapticsBackend {
public:
    void Play(engine::HapticPreset preset) override;
};

}  // namespace platform
