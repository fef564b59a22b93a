// The browser's UI face: stb_truetype over the font bundled with the page,
// a subset of Noto Sans CJK SC cut at build time to the characters the
// game's texts use.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <optional>

#include "engine/FileSystem.h"
#include "platform/render/FontFace.h"

namespace platform {
namespace {

constexpr const char* kFontFile = "/fonts/ui.otf";

// Line height, ascender and advances are kept in ems (pixels at size 1), while Render works at a
// real pixel size. Open must succeed before Advance or Render, as both read _info.
class StbFontFace : public FontFace {
public:
    bool Open(std::string bytes) {
        // The string is moved into the member before its address is taken: stbtt_InitFont keeps
        // the raw pointer, and a moved string can change address. _bytes must not change after
        // this.
        _bytes = std::move(bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(_bytes.data());
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || !stbtt_InitFont(&_info, data, offset)) return false;
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&_info, &ascent, &descent, &gap);
        _unit = stbtt_ScaleForMappingEmToPixels(&_info, 1.0f);  // pixels per font unit at size 1
        // descent is negative below the baseline, so subtracting it adds: 880 - (-120) + 0 is 1000
        // units, or 1.0 at 1000 units per em.
        _lineHeight = static_cast<float>(ascent - descent + gap) * _unit;
        _ascender = static_cast<float>(ascent) * _unit;
        return true;
    }

    float LineHeight() const override { return _lineHeight; }
    float Ascender() const override { return _ascender; }

    float Advance(char32_t c) override {
        const int glyph = stbtt_FindGlyphIndex(&_info, static_cast<int>(c));
        // Glyph 0 is the font's "missing" glyph. It still takes half an em here, though Render
        // draws nothing for it.
        if (glyph == 0) return 0.5f;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_info, glyph, &advance, &bearing);
        return static_cast<float>(advance) * _unit;
    }

    bool Render(char32_t c, int pixelSize, GlyphBitmap& out) override {
        const int glyph = stbtt_FindGlyphIndex(&_info, static_cast<int>(c));
        if (glyph == 0) return false;
        const float scale = stbtt_ScaleForMappingEmToPixels(&_info, static_cast<float>(pixelSize));
        int w = 0, h = 0, x = 0, y = 0;
        unsigned char* bitmap = stbtt_GetGlyphBitmap(&_info, scale, scale, glyph, &w, &h, &x, &y);
        // A glyph with no ink, such as a space, yields a null bitmap. Zero sizes make the copy
        // below an empty range, and the call still succeeds.
        out.width = bitmap ? w : 0;
        out.height = bitmap ? h : 0;
        out.left = x;
        // stb_truetype measures y downwards from the baseline, so a bitmap starting 30 pixels
        // above it has y = -30 and top = 30.
        out.top = -y;
        out.pixels.assign(bitmap, bitmap + static_cast<size_t>(out.width) * out.height);
        stbtt_FreeBitmap(bitmap, nullptr);
        return true;
    }

private:
    std::string _bytes;  // stb_truetype reads from it for the face's life
    stbtt_fontinfo _info{};
    float _unit = 0, _lineHeight = 1.2f, _ascender = 0.9f;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::string* error) {
    std::string reason;
    std::optional<std::string> bytes = engine::FileSystem::ReadAllText(kFontFile, &reason);
    auto face = std::make_unique<StbFontFace>();
    // The test for bytes comes first, so a failed read is never dereferenced.
    if (!bytes || !face->Open(std::move(*bytes))) {
        if (error) *error = std::string("cannot read the page's font ") + kFontFile + (reason.empty() ? "" : ": " + reason);
        return nullptr;
    }
    return face;
}

}  // namespace platform
