/*
 * Turns the time since the last touch into a pace, and lets elapsed time pile up until a step pays
 * it out whole, so frames skipped at the reduced pace lose no motion.
 */
#include "engine/Ambient.h"

namespace engine {

void Ambient::BeginFrame(float delta, float unscaledDelta, bool touched) {
    _quiet = touched ? 0 : _quiet + unscaledDelta;
    _pace = !_pacing || _quiet < kLivelySeconds  ? Pace::Full
            : _quiet < kQuietSpellSeconds         ? Pace::Reduced
                                                  : Pace::Still;
    _step = 0;
    if (_pace == Pace::Still) {
        _owed = _sinceStep = 0;  // it stops; the next touch starts it from where it stood
        return;
    }
    _owed += delta;
    _sinceStep += unscaledDelta;
    // The slack lets a sum of frame lengths that rounds to just under 0.125 count as due.
    if (_pace == Pace::Reduced && _sinceStep + 1e-4f < kReducedInterval) return;
    _step = _owed;
    _time += _sinceStep;
    _owed = _sinceStep = 0;
}

}  // namespace engine
