/*
 * Logs and counts each pulse, then passes it to the backend if one is set.
 */
#include "engine/Haptics.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "selection";
        case HapticPreset::Success: return "success";
        case HapticPreset::Warning: return "warning";
        case HapticPreset::Failure: return "failure";
        case HapticPreset::LightImpact: return "light impact";
        case HapticPreset::MediumImpact: return "medium impact";
        case HapticPreset::HeavyImpact: return "heavy impact";
        case HapticPreset::RigidImpact: return "rigid impact";
        case HapticPreset::SoftImpact: return "soft impact";
    }
    // Reached only by a value outside the named presets.
    return "?";
}

void Haptics::Play(HapticPreset preset, double gameTime) {
    // Counted before the backend check, so pulses without a device count as well.
    ++_pulses;
    char at[32];
    // Writes at most 31 characters and a terminator: 1.5 becomes "1.500".
    std::snprintf(at, sizeof at, "%.3f", gameTime);
    Log::Debug(std::string("haptic ") + HapticPresetName(preset) + " at " + at + " s");
    if (_backend) _backend->Play(preset);
}

}  // namespace engine
