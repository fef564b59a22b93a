#pragma once
// Vibration: the nine preset pulses a phone's haptics offer. Every pulse is
// written to the log at debug level (preset and game time), then handed to
// the backend: the desktop's rumble device in the app, none elsewhere.
#include <memory>

namespace engine {

enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

const char* HapticPresetName(HapticPreset preset);

class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    virtual void Play(HapticPreset preset) = 0;
};

class Haptics {
public:
    void SetBackend(std::shared_ptr<IHapticsBackend> backend) { _backend = std::move(backend); }
    void Play(HapticPreset preset, double gameTime);
    int Pulses() const { return _pulses; }

private:
    std::shared_ptr<IHapticsBackend> _backend;
    int _pulses = 0;
};

}  // namespace engine
