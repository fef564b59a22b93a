#pragma once
// A bar showing a value from 0 to 1 through the fill amount of its fill image
// (typically a child image with a horizontal fill).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiImage.h"

namespace engine {

class UiProgressBar : public Component {
public:
    Ref<UiImage> fillImage;

    float Value() const { return _value; }
    // Clamped to 0..1 (a value that is not a number reads as 0).
    void SetValue(float value);

private:
    float _value = 0;
};

}  // namespace engine
