/*
 * Keeps a clamped value and copies it to the fill image when set.
 */
#include "engine/UiProgressBar.h"

#include <cmath>

namespace engine {

void UiProgressBar::SetValue(float value) {
    _value = std::isnan(value) ? 0.0f : Clamp01(value);
    if (UiImage* fill = fillImage.Get()) fill->fillAmount = _value;
}

}  // namespace engine
