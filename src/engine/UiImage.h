#pragma once
// A coloured rectangle, optionally showing a sprite by name, optionally only
// partly filled (timers, bars). The renderer draws it; it is a raycast target
// unless told otherwise.
#include <string>

#include "engine/Color.h"
#include "engine/UiElement.h"

namespace engine {

enum class UiFillMethod {
    None,        // the whole rectangle
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise from twelve o'clock
};

class UiImage : public UiElement {
public:
    UiImage() { raycastTarget = true; }

    Color color;
    std::string sprite;  // empty: a plain colour; "hexagon": a flat-topped hexagon (a tile)
    UiFillMethod fillMethod = UiFillMethod::None;
    float fillAmount = 1;  // 0..1, used by the fill methods

    // The part of `rect` a horizontal or vertical fill shows; the whole rect otherwise.
    UiRect FilledRect(const UiRect& rect) const;
};

}  // namespace engine
