// The desktop's UI face: FreeType over the font fontconfig gives for
// Simplified Chinese.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>

#include "platform/render/FontFace.h"

namespace platform {
namespace {

constexpr int kMeasureSize = 64;  // pixel size the layout advances are taken at
const char* kMissingFont =
    "no font with Chinese glyphs found (fontconfig \"sans-serif:lang=zh-cn\"); install the Debian package "
    "fonts-noto-cjk";

// The file and face index fontconfig picks for Simplified Chinese, when that
// face really covers Chinese (fontconfig falls back to any font otherwise).
bool FindChineseFont(std::string& file, int& index) {
    // Nothing else uses fontconfig: finish it on every way out, which also
    // frees its caches and lets a later call read the configuration afresh.
    struct Session {
        ~Session() { FcFini(); }
    } session;
    if (!FcInit()) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pattern) return false;
    // Both substitutions have to come before the match: they apply the user's configuration and
    // fill in the defaults FcFontMatch expects.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool found = false;
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    // path and langs point into match, so the path is copied to file before match is destroyed.
    // Only FcLangEqual passes: a font that covers just another territory's Chinese compares as
    // FcLangDifferentTerritory and is refused.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual) {
        file = reinterpret_cast<const char*>(path);
        index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = true;
    }
    FcPatternDestroy(match);
    return found;
}

class FreeTypeFontFace : public FontFace {
public:
    // The face goes before the library that owns it. The null checks cover an Open that failed
    // part way.
    ~FreeTypeFontFace() override {
        if (_face) FT_Done_Face(_face);
        if (_library) FT_Done_FreeType(_library);
    }

    bool Open(const std::string& file, int index) {
        if (FT_Init_FreeType(&_library) != 0 || FT_New_Face(_library, file.c_str(), index, &_face) != 0) return false;
        // Metrics are stored as fractions of the em, so callers can scale them to any size: a
        // height of 1448 on a 1000-unit em gives 1.448. A face that reports no em size is divided
        // by 1000.
        const float unitsPerEm = _face->units_per_EM > 0 ? _face->units_per_EM : 1000.0f;
        _lineHeight = _face->height / unitsPerEm;
        _ascender = _face->ascender / unitsPerEm;
        return true;
    }

    float LineHeight() const override { return _lineHeight; }
    float Ascender() const override { return _ascender; }

    float Advance(char32_t c) override {
        // Render shares this face and leaves its own pixel size behind, so the size is set again
        // on each call.
        FT_Set_Pixel_Sizes(_face, 0, kMeasureSize);
        if (FT_Load_Char(_face, c, FT_LOAD_NO_HINTING) != 0) return 0.5f;
        // linearHoriAdvance is in 16.16 fixed-point pixels: 4194304 / 65536 is 64 pixels, and
        // divided by kMeasureSize that is 1 em. A failed load counts as half an em.
        return static_cast<float>(_face->glyph->linearHoriAdvance) / 65536.0f / kMeasureSize;
    }

    bool Render(char32_t c, int pixelSize, GlyphBitmap& out) override {
        FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
        if (FT_Load_Char(_face, c, FT_LOAD_RENDER) != 0) return false;
        const FT_Bitmap& bitmap = _face->glyph->bitmap;
        out.width = static_cast<int>(bitmap.width);
        out.height = static_cast<int>(bitmap.rows);
        out.left = _face->glyph->bitmap_left;
        out.top = _face->glyph->bitmap_top;
        // Rows are packed without padding, while FreeType's rows are pitch bytes apart: with width
        // 5 and pitch 8, row 2 is read from byte 16 and written at 10. A blank glyph such as a
        // space gives no pixels and still returns true.
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        for (int r = 0; r < out.height; ++r)
            std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch, out.width,
                        out.pixels.begin() + static_cast<std::ptrdiff_t>(r) * out.width);
        return true;
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    float _lineHeight = 1.2f, _ascender = 0.9f;
};

}  // namespace

// Returns null on failure, with the reason in error unless the caller passed null. error is left
// untouched on success.
std::unique_ptr<FontFace> FontFace::Open(std::string* error) {
    std::string file;
    int index = 0;
    if (!FindChineseFont(file, index)) {
        if (error) *error = kMissingFont;
        return nullptr;
    }
    auto face = std::make_unique<FreeTypeFontFace>();
    if (!face->Open(file, index)) {
        if (error) *error = "cannot open the font " + file + "; reinstall the Debian package fonts-noto-cjk";
        return nullptr;
    }
    return face;
}

}  // namespace platform
