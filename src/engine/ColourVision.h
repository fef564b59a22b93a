#pragma once
// Whether the game is drawn for players who tell colours apart poorly: a
// palette chosen for the common colour-vision deficiencies (the red-green
// ones most of all), with the kinds' shapes and glyphs made plainer. The
// settings panel sets it; whatever draws colours by kind reads it, and
// redraws when it changes.
#include <cstdint>

#include "engine/Event.h"

namespace engine {

class ColourVision {
public:
    static bool Safe();
    // Raises Changed() when the value changes.
    static void SetSafe(bool safe);
    // Counts the changes: a renderer that baked colours compares it.
    static std::uint32_t Generation();
    static Event<>& Changed();
};

}  // namespace engine
