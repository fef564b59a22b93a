#pragma once
// The UI font: the platform's face with the Chinese glyphs and an atlas of
// glyphs rendered at the pixel size they are shown at, so text stays crisp at
// every screen size.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/FontFace.h"
#include "platform/render/Gl.h"

namespace platform {

struct Glyph {
    engine::Vec2 uvMin{0, 0}, uvMax{0, 0};  // in the atlas
    engine::Vec2 size{0, 0};                 // bitmap pixels
    engine::Vec2 bearing{0, 0};              // from the pen to the bitmap's top-left, pixels (y up)
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens the platform's face; false with a message naming the fix when it
    // has no Chinese glyphs.
    bool Open(std::string* error);
    // Needs a current GL context; the atlas texture is made on first use.
    GLuint AtlasTexture() const { return _texture; }

    // Layout metrics in pixels at a pixel size (unhinted, so they scale exactly).
    float Advance(char32_t c, float pixelSize);
    float LineHeight(float pixelSize) const { return _lineHeight * pixelSize; }
    float Ascender(float pixelSize) const { return _ascender * pixelSize; }
    // The glyph rendered at this whole pixel size, added to the atlas when new.
    const Glyph& GlyphAt(char32_t c, int pixelSize);

private:
    bool Pack(int w, int h, int& x, int& y);
    void ClearAtlas();

    std::unique_ptr<FontFace> _face;
    float _lineHeight = 1.2f, _ascender = 0.9f;      // per pixel of size
    std::unordered_map<char32_t, float> _advances;  // per pixel of size
    std::map<std::pair<char32_t, int>, Glyph> _glyphs;
    GLuint _texture = 0;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

}  // namespace platform
