/*
 * Turns a haptic preset into a list of on and off times for navigator.vibrate: Play picks the
 * three numbers and Vibrate builds the list. Nothing is kept between calls, and a new pattern
 * replaces one still running.
 */
#include "platform/web/WebVibrationBackend.h"

#include <emscripten.h>

namespace platform {
namespace {

// The list starts and ends with an on time, so off counts only between pulses: (40, 50, 3) gives
// [40, 50, 40, 50, 40] and (8, 0, 1) gives [8].
EM_JS(void, Vibrate, (int on, int off, int repeats), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    var pattern = [on];
    for (var i = 1; i < repeats; i++) pattern.push(off, on);
    try { navigator.vibrate(pattern); } catch (e) {}
});

}  // namespace

void WebVibrationBackend::Play(engine::HapticPreset preset) {
    using engine::HapticPreset;
    // Milliseconds on, off, and how many pulses: light ones short, warnings repeated.
    switch (preset) {
        case HapticPreset::Selection: return Vibrate(8, 0, 1);
        case HapticPreset::SoftImpact: return Vibrate(12, 0, 1);
        case HapticPreset::LightImpact: return Vibrate(15, 0, 1);
        case HapticPreset::RigidImpact: return Vibrate(20, 0, 1);
        case HapticPreset::MediumImpact: return Vibrate(25, 0, 1);
        case HapticPreset::HeavyImpact: return Vibrate(40, 0, 1);
        case HapticPreset::Success: return Vibrate(15, 60, 2);
        case HapticPreset::Warning: return Vibrate(30, 60, 2);
        case HapticPreset::Failure: return Vibrate(40, 50, 3);
    }
}

}  // namespace platform
