/*
 * Builds and mixes colours and samples gradients. The Gradient constructor sorts both key lists by
 * time, which Sample relies on to find the neighbouring keys in one forward scan.
 */
#include "engine/Color.h"

#include <algorithm>

namespace engine {

// Bits above the lowest 24 are ignored; 0xFF8000 gives about (1, 0.5, 0).
Color Color::FromHex(unsigned rgb, float a) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a);
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    // Clamped, so a t outside 0..1 gives an end colour and never goes past it.
    t = Clamp01(t);
    return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
}

Gradient::Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas, Mode mode)
    : _colors(std::move(colors)), _alphas(std::move(alphas)), _mode(mode) {
    std::sort(_colors.begin(), _colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::sort(_alphas.begin(), _alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    // Before the first key and after the last the end values hold.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // With keys at 0, 0.5 and 1, t = 0.3 takes the value at 0.5.
            if (mode == Gradient::Mode::Fixed) return get(keys[i]);
            const float span = keys[i].time - keys[i - 1].time;
            // Keys at 0.2 and 0.6 with t = 0.3 give u = 0.25.
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return mix(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = Clamp01(time);
    Color c = Sample(_colors, t, _mode, Color(), [](const ColorKey& k) { return k.color; },
                     [](const Color& a, const Color& b, float u) { return Color::Lerp(a, b, u); });
    // Replaces the alpha of the colour keys; without alpha keys the result is opaque.
    c.a = Sample(_alphas, t, _mode, 1.0f, [](const AlphaKey& k) { return k.alpha; },
                 [](float a, float b, float u) { return a + (b - a) * u; });
    return c;
}

}  // namespace engine
