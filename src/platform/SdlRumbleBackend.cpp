/*
 * Turns haptic presets into rumble on one SDL device. Open picks that device once, trying haptic
 * devices first and game controllers only if none was usable, and Play sends each preset's
 * strength and length to it. The backend owns the opened device and the SDL subsystems until it is
 * destroyed.
 */
#include "platform/SdlRumbleBackend.h"

#include <SDL.h>

#include <cmath>

namespace platform {

std::shared_ptr<SdlRumbleBackend> SdlRumbleBackend::Open() {
    std::shared_ptr<SdlRumbleBackend> backend(new SdlRumbleBackend());
    // The backend is returned even when SDL fails to start; _started then stays false and the
    // destructor leaves the subsystems alone.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return backend;
    backend->_started = true;
    // The first device that opens, supports rumble and initialises is kept; rejected ones are
    // closed straight away.
    for (int i = 0; i < SDL_NumHaptics() && !backend->_haptic; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
            backend->_haptic = haptic;
        else if (haptic)
            SDL_HapticClose(haptic);
    }
    for (int i = 0; i < SDL_NumJoysticks() && !backend->_haptic && !backend->_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller && SDL_GameControllerHasRumble(controller) == SDL_TRUE)
            backend->_controller = controller;
        else if (controller)
            SDL_GameControllerClose(controller);
    }
    return backend;
}

SdlRumbleBackend::~SdlRumbleBackend() {
    if (_haptic) SDL_HapticClose(_haptic);
    if (_controller) SDL_GameControllerClose(_controller);
    if (_started) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

SdlRumbleBackend::Pulse SdlRumbleBackend::PulseOf(engine::HapticPreset preset) {
    using engine::HapticPreset;
    switch (preset) {
        case HapticPreset::Selection: return {0.25f, 15};
        case HapticPreset::Success: return {0.5f, 60};
        case HapticPreset::Warning: return {0.6f, 90};
        case HapticPreset::Failure: return {0.8f, 140};
        case HapticPreset::LightImpact: return {0.3f, 20};
        case HapticPreset::MediumImpact: return {0.5f, 30};
        case HapticPreset::HeavyImpact: return {0.9f, 40};
        case HapticPreset::RigidImpact: return {0.7f, 15};
        case HapticPreset::SoftImpact: return {0.35f, 45};
    }
    // Reached for a value outside the listed presets, giving a pulse of no strength and no length.
    return {0, 0};
}

void SdlRumbleBackend::Play(engine::HapticPreset preset) {
    const Pulse pulse = PulseOf(preset);
    if (_haptic) {
        SDL_HapticRumblePlay(_haptic, pulse.strength, pulse.milliseconds);
    } else if (_controller) {
        // Scales 0..1 to the 16-bit range, so 0.5 becomes 32768; both motors get the same level.
        const auto level = static_cast<Uint16>(std::lround(pulse.strength * 0xffff));
        SDL_GameControllerRumble(_controller, level, level, pulse.milliseconds);
    }
}

}  // namespace platform
