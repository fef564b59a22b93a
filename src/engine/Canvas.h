#pragma once
// The root of a user interface laid out for a phone. Elements are placed in
// reference units of a 1080 x 1920 screen; on a real screen one reference
// unit is ScaleFactor() pixels, the smaller of width / 1080 and height / 1920,
// so the whole reference area always fits and the longer side gains room (a
// 1080 x 2400 phone gives a 1080 x 2400 canvas, a 1536 x 2048 tablet a
// 1440 x 1920 one). A screen wider than tall is measured against the
// reference turned on its side (1920 x 1080), so a phone held either way
// shows text and buttons at the same size: 390 x 844 and 844 x 390 both give
// 0.36 pixels per unit. Anchors pin elements to edges.
//
// The canvas covers the whole screen whatever its own Transform says. Draw
// order is hierarchy order (parents before children, siblings in order, see
// Transform::SetSiblingIndex); between canvases, higher sortOrder is on top.
// Screen pixels have the origin at the bottom-left, as Camera uses.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiElement.h"

namespace engine {

// One element to draw, back to front.
struct UiDrawItem {
    UiElement* element;        // a UiImage, a UiText, or a bare element (nothing to draw)
    UiRect rect;               // screen pixels
    float pixelsPerUnit;       // screen pixels per reference unit here, scales included (font size)
    Color color;               // the graphic's colour with button tint and group alpha applied
    UiGroupState group;
};

class Canvas : public Component {
public:
    ~Canvas() override;

    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortOrder = 0;

    // Screen pixels per reference unit for the engine's current screen.
    float ScaleFactor() const;
    static float ScaleFactorFor(int width, int height);
    static bool IsLandscape(int width, int height) { return width > height; }
    // The canvas size in reference units (the screen seen in those units).
    Vec2 Size() const;
    UiLayout RootLayout() const;

    // Every active, enabled element under the canvas in draw order.
    std::vector<UiDrawItem> DrawList() const;
    // The topmost raycast target under the point on this canvas, or nothing.
    UiElement* Raycast(const Vec2& screenPixels) const;

    // The active canvases of the loaded scenes, bottom to top.
    static std::vector<Canvas*> All();
    // The topmost raycast target under the point on any canvas, or nothing.
    static UiElement* RaycastAll(const Vec2& screenPixels);
    // Whether an active raycast-target element is under the point.
    static bool IsPointerOverUI(const Vec2& screenPixels);
    // The screen rectangles of those elements on every canvas, as they are
    // now: a point is over the interface when one holds it. For testing many
    // points at once; IsPointerOverUI walks the canvases on each call.
    static std::vector<UiRect> RaycastTargetRects();

protected:
    void OnAttached() override;

private:
    // An element a touch can hit: raycast target, enabled, under groups that block raycasts.
    struct Target {
        UiElement* element;
        UiRect rect;  // screen pixels
    };
    class Marks;
    // Those on this canvas, back to front.
    std::vector<Target> Targets() const;
    void CollectTargets(const Marks& marks, const Transform& parent, const UiLayout& layout, const UiGroupState& group,
                        std::vector<Target>& out) const;
    void Collect(const Marks& marks, const Transform& parent, const UiLayout& layout, const UiGroupState& group,
                 std::vector<UiDrawItem>& out) const;
};

}  // namespace engine
