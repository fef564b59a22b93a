/*
 * Holds one process-wide flag, a change count and an event; a real change stores the flag and
 * bumps the count before raising, so handlers already read the new values.
 */
#include "engine/ColourVision.h"

namespace engine {
namespace {

struct State {
    bool safe = false;
    std::uint32_t generation = 0;
    Event<> changed;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool ColourVision::Safe() { return Current().safe; }

void ColourVision::SetSafe(bool safe) {
    if (Current().safe == safe) return;
    Current().safe = safe;
    ++Current().generation;
    Current().changed.Raise(nullptr);
}

std::uint32_t ColourVision::Generation() { return Current().generation; }
Event<>& ColourVision::Changed() { return Current().changed; }

}  // namespace engine
