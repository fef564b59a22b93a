#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    OutBounce,
    InFlash, OutFlash, InOutFlash,
};

// Eased progress for t in [0, 1]; every ease maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
