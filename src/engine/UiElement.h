#pragma once
// An anchored rectangle of the user interface, laid out inside its parent's
// rectangle in reference units (see Canvas.h). Graphics (UiImage, UiText)
// derive from it; an object carries at most one UiElement.
//
// The anchored position is the object's Transform local position (x, y) and
// the scale its local scale (x, y), applied about the pivot to the element and
// everything under it, so the tween engine moves and scales UI like any other
// object (with local moves: world positions mean nothing on a canvas).
// Transform rotation is not applied: UI rectangles stay axis-aligned.
// An object under a canvas without a UiElement is a plain group: its children
// lay out in its parent's rectangle.
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

// An axis-aligned rectangle; min is the bottom-left corner.
struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Half-open, so a rectangle scaled to nothing contains no point.
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// Maps layout coordinates to screen pixels: screen = origin + scale * p.
struct UiSpace {
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};

    Vec2 ToScreen(const Vec2& p) const { return origin + scale * p; }
    UiRect ToScreen(const UiRect& r) const;  // a negative scale flips; the result stays min <= max
};

// An element's rectangle in its layout coordinates and where they land on screen.
struct UiLayout {
    UiRect rect;
    UiSpace space;

    UiRect ScreenRect() const { return space.ToScreen(rect); }
};

class UiElement : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // fraction of this rectangle that the anchored position places
    Vec2 sizeDelta{100, 100};    // size beyond the anchors' span, reference units
    bool raycastTarget = false;  // whether a touch on it counts as a touch on the UI
    // A card or panel taller or wider than its parent (a portrait dialog on a
    // landscape screen) shrinks until it fits with a margin, above a strip
    // kept clear along the parent's bottom edge (the advertisement banner's),
    // and moves in if it still sticks out; one that fits keeps its place.
    bool fitInParent = false;
    float fitClearBelow = 0;  // reference units
    static constexpr float kFitMargin = 24;  // reference units on each side

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);
    // Anchors and pivot in one call, e.g. SetAnchors({0, 1}, {1, 1}) for a top bar.
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetAnchors(const Vec2& min, const Vec2& max, const Vec2& pivotPoint);
    // Fills the parent: anchors at its corners, no size delta, centred.
    void Stretch();

    // This element's layout inside a parent laid out as `parent`.
    UiLayout Place(const UiLayout& parent) const;
    // Where the element lies on screen, in pixels with the origin at the
    // bottom-left. Empty when the element is not under a canvas.
    UiRect ScreenRect() const;
    // The element's rectangle and its mapping to the screen, for callers that
    // place things inside it.
    UiLayout Layout() const;
};

}  // namespace engine
