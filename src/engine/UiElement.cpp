/*
 * Turns anchors, pivot, size delta and the transform's local position and scale into a rectangle
 * in layout units plus a mapping to pixels. Layout climbs to the nearest canvas, then runs Place
 * from the top down, each result serving as the parent of the next. No result is stored, so a
 * changed field or transform shows in the next call.
 */
#include "engine/UiElement.h"

#include <algorithm>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

UiRect UiSpace::ToScreen(const UiRect& r) const {
    const Vec2 a = ToScreen(r.min);
    const Vec2 b = ToScreen(r.max);
    return UiRect{glm::min(a, b), glm::max(a, b)};
}

Vec2 UiElement::AnchoredPosition() const {
    const Vec3& p = transform().LocalPosition();
    return Vec2(p.x, p.y);
}

void UiElement::SetAnchoredPosition(const Vec2& position) {
    const Vec3& p = transform().LocalPosition();
    transform().SetLocalPosition(Vec3(position.x, position.y, p.z));
}

void UiElement::SetAnchors(const Vec2& min, const Vec2& max) {
    anchorMin = min;
    anchorMax = max;
}

void UiElement::SetAnchors(const Vec2& min, const Vec2& max, const Vec2& pivotPoint) {
    SetAnchors(min, max);
    pivot = pivotPoint;
}

void UiElement::Stretch() {
    SetAnchors({0, 0}, {1, 1}, {0.5f, 0.5f});
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

UiLayout UiElement::Place(const UiLayout& parent) const {
    const Vec2 parentSize = parent.rect.Size();
    const Vec2 position = AnchoredPosition();
    UiLayout out;
    // With both anchors at 0.5 in a parent from 0 to 1000, position 0, size delta 100 and pivot
    // 0.5, an axis runs from 450 to 550; anchors at 0 and 1 would give -50 to 1050.
    out.rect.min = parent.rect.min + anchorMin * parentSize + position - sizeDelta * pivot;
    out.rect.max = parent.rect.min + anchorMax * parentSize + position + sizeDelta * (Vec2(1) - pivot);

    // Scaling about the pivot point: p -> pivotPoint + k * (p - pivotPoint).
    const Vec2 pivotPoint = out.rect.min + pivot * out.rect.Size();
    const Vec3& s = transform().LocalScale();
    Vec2 k(s.x, s.y);
    Vec2 shift(0);
    if (fitInParent) {
        // Measured at rest (without the local scale), so an opening that
        // grows past the size for a bounce keeps the place the card rests in.
        UiRect room{parent.rect.min + Vec2(kFitMargin), parent.rect.max - Vec2(kFitMargin)};
        // The min stops a tall strip from pushing the room's bottom above its top; the height then
        // ends at 0, and so does the fit.
        room.min.y = std::min(room.max.y, room.min.y + fitClearBelow);
        const UiRect& r = out.rect;
        const bool inside = r.min.x >= room.min.x && r.min.y >= room.min.y && r.max.x <= room.max.x && r.max.y <= room.max.y;
        if (!inside && r.Size().x > 0 && r.Size().y > 0) {
            // One factor for both axes keeps the proportions: a 1250 by 500 card in a room of 1000
            // by 600 gets min(1, 0.8, 1.2) = 0.8. The outer max covers a parent narrower than its
            // two margins, where the room's width is negative.
            const float fit = std::max(0.0f, std::min({1.0f, room.Size().x / r.Size().x, room.Size().y / r.Size().y}));
            k *= fit;
            // Whatever still sticks out after the shrink is moved back in.
            for (int axis = 0; axis < 2; ++axis) {
                const float low = pivotPoint[axis] + (r.min[axis] - pivotPoint[axis]) * fit;
                const float high = pivotPoint[axis] + (r.max[axis] - pivotPoint[axis]) * fit;
                if (low < room.min[axis]) shift[axis] = room.min[axis] - low;
                else if (high > room.max[axis]) shift[axis] = room.max[axis] - high;
            }
        }
    }
    // The scaling about the pivot rewritten as a constant plus k * p: pivot 100 and k 0.5 give 50,
    // so p = 120 lands on 110. The rectangle itself stays unscaled, and children inherit the scale
    // through the space.
    out.space.origin = parent.space.ToScreen(pivotPoint * (Vec2(1) - k) + shift);
    out.space.scale = parent.space.scale * k;
    return out;
}

UiLayout UiElement::Layout() const {
    // Collect the elements from here up to the canvas, then lay them out downwards.
    std::vector<const UiElement*> chain;
    const Canvas* canvas = nullptr;
    for (Transform* t = &transform(); t; t = t->Parent()) {
        canvas = t->gameObject().GetComponent<Canvas>();
        if (canvas) break;
        if (const UiElement* e = t->gameObject().GetComponent<UiElement>()) chain.push_back(e);
    }
    // The zero scale collapses whatever is mapped through this space to a single point, so its
    // screen rectangle contains nothing.
    if (!canvas) return UiLayout{UiRect{}, UiSpace{Vec2(0), Vec2(0)}};
    UiLayout layout = canvas->RootLayout();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = (*it)->Place(layout);
    return layout;
}

UiRect UiElement::ScreenRect() const { return Layout().ScreenRect(); }

}  // namespace engine
