#pragma once
// Vibration on the desktop: a haptic device's rumble, else a game
// controller's rumble, else nothing. The presets become a strength and a
// length that feel like a phone's pulses.
#include <memory>

#include "engine/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace platform {

class SdlRumbleBackend : public engine::IHapticsBackend {
public:
    // Always a backend; it does nothing when no device rumbles.
    static std::shared_ptr<SdlRumbleBackend> Open();
    ~SdlRumbleBackend() override;
    SdlRumbleBackend(const SdlRumbleBackend&) = delete;
    SdlRumbleBackend& operator=(const SdlRumbleBackend&) = delete;

    void Play(engine::HapticPreset preset) override;
    bool HasDevice() const { return _haptic || _controller; }

    struct Pulse {
        float strength;  // 0..1
        unsigned milliseconds;
    };
    static Pulse PulseOf(engine::HapticPreset preset);

private:
    SdlRumbleBackend() = default;

    _SDL_Haptic* _haptic = nullptr;
    _SDL_GameController* _controller = nullptr;
    bool _started = false;
};

}  // namespace platform
