#pragma once
// Colours (linear RGBA in 0..1) and colour gradients.
#include <vector>

#include "engine/MathUtil.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static Color FromHex(unsigned rgb, float a = 1);  // 0xRRGGBB
    static Color Lerp(const Color& x, const Color& y, float t);
    bool operator==(const Color&) const = default;
};

// A gradient of colour keys and alpha keys over time 0..1. Blend mode mixes
// the two neighbouring keys; Fixed takes the next key's value.
class Gradient {
public:
    enum class Mode { Blend, Fixed };
    struct ColorKey { Color color; float time; };
    struct AlphaKey { float alpha; float time; };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas = {}, Mode mode = Mode::Blend);

    Color Evaluate(float time) const;
    const std::vector<ColorKey>& ColorKeys() const { return _colors; }

private:
    std::vector<ColorKey> _colors;
    std::vector<AlphaKey> _alphas;
    Mode _mode = Mode::Blend;
};

}  // namespace engine
