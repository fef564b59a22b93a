/*
 * Cuts a rectangle down to its clamped fill amount, keeping the min edge: 200 wide at 0.25 leaves
 * 50.
 */
#include "engine/UiImage.h"

namespace engine {

UiRect UiImage::FilledRect(const UiRect& rect) const {
    const float amount = Clamp01(fillAmount);
    UiRect out = rect;
    if (fillMethod == UiFillMethod::Horizontal) out.max.x = rect.min.x + rect.Size().x * amount;
    if (fillMethod == UiFillMethod::Vertical) out.max.y = rect.min.y + rect.Size().y * amount;
    return out;
}

}  // namespace engine
