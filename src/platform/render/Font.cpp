#include "platform/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <vector>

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
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool found = false;
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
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

}  // namespace

Font::~Font() {
    if (_texture) glDeleteTextures(1, &_texture);
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
}

bool Font::Open(std::string* error) {
    std::string file;
    int index = 0;
    if (!FindChineseFont(file, index)) {
        if (error) *error = kMissingFont;
        return false;
    }
    if (FT_Init_FreeType(&_library) != 0 || FT_New_Face(_library, file.c_str(), index, &_face) != 0) {
        if (error) *error = "cannot open the font " + file + "; reinstall the Debian package fonts-noto-cjk";
        return false;
    }
    const float unitsPerEm = _face->units_per_EM > 0 ? _face->units_per_EM : 1000.0f;
    _lineHeight = _face->height / unitsPerEm;
    _ascender = _face->ascender / unitsPerEm;
    return true;
}

float Font::Advance(char32_t c, float pixelSize) {
    auto it = _advances.find(c);
    if (it == _advances.end()) {
        float advance = 0.5f;
        FT_Set_Pixel_Sizes(_face, 0, kMeasureSize);
        if (FT_Load_Char(_face, c, FT_LOAD_NO_HINTING) == 0)
            advance = static_cast<float>(_face->glyph->linearHoriAdvance) / 65536.0f / kMeasureSize;
        it = _advances.emplace(c, advance).first;
    }
    return it->second * pixelSize;
}

void Font::ClearAtlas() {
    _glyphs.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    std::vector<unsigned char> zeros(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (_shelfX + w + 1 > kAtlasSize) {  // next shelf
        _shelfY += _shelfHeight + 1;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h + 1 > kAtlasSize) return false;
    x = _shelfX + 1;
    y = _shelfY + 1;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h + 1);
    return true;
}

const Glyph& Font::GlyphAt(char32_t c, int pixelSize) {
    const auto key = std::make_pair(c, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    if (!_texture) {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        ClearAtlas();
    }
    Glyph glyph;
    FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(_face, c, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = _face->glyph->bitmap;
        int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int x = 0, y = 0;
        if (w > 0 && h > 0 && !Pack(w, h, x, y)) {
            // Full: start over; glyphs still in use come back on demand (a frame
            // drawn across the reset shows its earlier glyphs wrong once).
            ClearAtlas();
            if (!Pack(w, h, x, y)) w = h = 0;  // larger than the whole atlas: not drawn
        }
        if (w > 0 && h > 0) {
            glBindTexture(GL_TEXTURE_2D, _texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            std::vector<unsigned char> rows(static_cast<size_t>(w) * h);
            for (int r = 0; r < h; ++r)
                std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch, w,
                            rows.begin() + static_cast<std::ptrdiff_t>(r) * w);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
            const float s = 1.0f / kAtlasSize;
            glyph.uvMin = {x * s, y * s};
            glyph.uvMax = {(x + w) * s, (y + h) * s};
        }
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.bearing = {static_cast<float>(_face->glyph->bitmap_left), static_cast<float>(_face->glyph->bitmap_top)};
    }
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform
