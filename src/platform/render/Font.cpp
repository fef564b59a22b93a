/*
 * Rasterises glyphs on demand into one GL texture and remembers where each went. GlyphAt looks up
 * the character and size, and on a miss creates the texture if needed, renders through the face,
 * reserves space with Pack and uploads. When Pack finds no room, ClearAtlas empties texture,
 * shelves and glyph map together, since old coordinates would point at overwritten texels. Open
 * comes first; without a face, glyphs stay empty.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

Font::~Font() {
    if (_texture) glDeleteTextures(1, &_texture);
}

bool Font::Open(std::string* error) {
    _face = FontFace::Open(error);
    if (!_face) return false;
    _lineHeight = _face->LineHeight();
    _ascender = _face->Ascender();
    return true;
}

float Font::Advance(char32_t c, float pixelSize) {
    auto it = _advances.find(c);
    if (it == _advances.end()) {
        // Cached per pixel of size, so one entry serves every size: 0.6 at 20 pixels gives 12.
        it = _advances.emplace(c, _face ? _face->Advance(c) : 0.5f).first;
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
    // Leaves a blank texel between neighbours, so linear filtering doesn't mix them: width 10 on a
    // new shelf fills columns 1 to 10, and the next starts at 12.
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
        // A null upload leaves the texels undefined, so they are zeroed here.
        ClearAtlas();
    }
    Glyph glyph;
    GlyphBitmap bitmap;
    if (_face && _face->Render(c, pixelSize, bitmap)) {
        int w = bitmap.width, h = bitmap.height;
        int x = 0, y = 0;
        if (w > 0 && h > 0 && !Pack(w, h, x, y)) {
            // Full: start over; glyphs still in use come back on demand (a frame
            // drawn across the reset shows its earlier glyphs wrong once).
            ClearAtlas();
            if (!Pack(w, h, x, y)) w = h = 0;  // larger than the whole atlas: not drawn
        }
        if (w > 0 && h > 0) {
            glBindTexture(GL_TEXTURE_2D, _texture);
            // Rows are tightly packed bytes; the default alignment of 4 would skew widths not
            // divisible by four.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, bitmap.pixels.data());
            const float s = 1.0f / kAtlasSize;
            glyph.uvMin = {x * s, y * s};
            glyph.uvMax = {(x + w) * s, (y + h) * s};
        }
        glyph.size = {static_cast<float>(w), static_cast<float>(h)};
        glyph.bearing = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top)};
    }
    // Empty results are stored too, so a failed render isn't retried until the atlas is cleared.
    // Clearing also invalidates references returned earlier.
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform
