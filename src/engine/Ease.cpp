/*
 * Turns linear progress into eased progress with one closed formula per curve and keeps no state
 * between calls. Times at or past either end return exactly 0 or 1 before a curve is chosen.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    // Each later branch shifts t to the middle of its own bounce and raises the parabola so that
    // it meets 1 at the seams: at t = 2 / 2.75 the shift leaves 0.5 / 2.75, giving 0.25 + 0.75 =
    // 1.
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// The flash eases make one flash: they rush to the end value like a quadratic
// ease and settle there (in: start slow; out: start fast).
float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: case Ease::InFlash: return t * t;
        case Ease::OutQuad: case Ease::OutFlash: return t * (2 - t);
        case Ease::InOutQuad: case Ease::InOutFlash: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { const float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        // The back curves leave the range 0 to 1: InBack at t = 0.5 gives about -0.088, so callers
        // must accept values outside it.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: { const float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Ease::InOutBack: {
            const float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace engine
