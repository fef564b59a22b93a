#pragma once
// A typeface the UI font draws from. Each platform opens its own: FreeType
// with fontconfig on the desktop, stb_truetype over the bundled subset in the
// browser. Metrics are per pixel of font size, unhinted, so they scale exactly.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // from the pen to the bitmap's top-left, pixels (y up)
    std::vector<unsigned char> pixels;  // width x height coverage, rows top first
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual float LineHeight() const = 0;
    virtual float Ascender() const = 0;
    virtual float Advance(char32_t c) = 0;
    // False when the face cannot draw the character (the glyph stays empty).
    virtual bool Render(char32_t c, int pixelSize, GlyphBitmap& out) = 0;

    // The platform's UI face; nothing, with a message naming the fix, when
    // no face with the Chinese glyphs is found.
    static std::unique_ptr<FontFace> Open(std::string* error);
};

}  // namespace platform
