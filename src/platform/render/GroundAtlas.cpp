/*
 * Paints a region's upward faces into a small image on the CPU, keeps it in a slot of a shared
 * texture page, and draws it as one flat lit square. A GroundPicture gathers faces by height;
 * Upload copies its pixels to a slot got from Take and returns the Square that the caller keeps
 * and passes to Draw. GroundSlots does the slot bookkeeping without GL, and GroundAtlas makes or
 * deletes textures until its page list matches. Init must succeed before Draw.
 */
#include "platform/render/GroundAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Lit as the mesh shader lights a face looking straight up, so a region's
// picture has the colours its faces have when drawn as meshes.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPlace;
layout(location = 2) in vec2 aTexel;
uniform mat4 uViewProjection;
uniform vec3 uLightDir;
uniform vec3 uSky;
uniform float uSlotSide;
out vec2 vTexel;
flat out vec3 vLight;
void main() {
    vTexel = aTexel + aCorner * uSlotSide;
    float sun = max(uLightDir.y, 0.0);
    vec3 ambient = mix(vec3(0.5), uSky, 0.3);
    vLight = ambient + vec3(1.0, 0.97, 0.9) * sun * 0.55;
    gl_Position = uViewProjection * vec4(aPlace.x + aCorner.x * aPlace.z, aPlace.w, aPlace.y + aCorner.y * aPlace.z, 1.0);
}
)";

// The page holds unlit colours, so a change of light needs no repainting. Painted texels have
// alpha 255 and unpainted ones 0, which the discard turns into holes.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uPage;
in vec2 vTexel;
flat in vec3 vLight;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uPage, vTexel);
    if (texel.a < 0.5) discard;
    fragColor = vec4(texel.rgb * vLight, 1.0);
}
)";

float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Clamping comes before the cast, so a colour outside 0..1 cannot wrap round; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

GroundPicture::GroundPicture(Vec2 corner)
    : _corner(corner), _rgba(static_cast<size_t>(kTexels * kTexels) * 4, 0), _height(static_cast<size_t>(kTexels * kTexels), kNothing) {}

void GroundPicture::Paint(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour) {
    // This also drops triangles with no area, which would break the normalize below and the
    // division by area.
    if (glm::cross(b - a, c - a).y == 0) return;  // edge on from above
    // Only faces that look up (a face's winding seen from above tells).
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    // A unit normal's y below 0.5 means a slope steeper than 60 degrees.
    if (std::abs(normal.y) < 0.5f) return;
    const Vec2 p[3] = {{a.x, a.z}, {b.x, b.z}, {c.x, c.z}};
    // Twice the signed area seen from above. The weights below are divided by it, so the sign
    // cancels and points inside get positive weights for either winding.
    const float area = Cross(p[1] - p[0], p[2] - p[0]);
    const float lowX = std::min({p[0].x, p[1].x, p[2].x}), highX = std::max({p[0].x, p[1].x, p[2].x});
    const float lowZ = std::min({p[0].y, p[1].y, p[2].y}), highZ = std::max({p[0].y, p[1].y, p[2].y});
    // Texel i has its centre at (i + 0.5) * 0.25, so a span from 1.0 to 2.0 covers texels 4 to 7
    // (centres 1.125 to 1.875). The clamps keep indices within the picture, and a face wholly
    // outside gives first > last, so the loops do nothing.
    auto first = [](float v) { return std::max(0, static_cast<int>(std::ceil(v / kTexelUnits - 0.5f))); };
    auto last = [](float v) { return std::min(kTexels - 1, static_cast<int>(std::floor(v / kTexelUnits - 0.5f))); };
    const int i0 = first(lowX - _corner.x), i1 = last(highX - _corner.x);
    const int j0 = first(lowZ - _corner.y), j1 = last(highZ - _corner.y);
    const std::uint8_t rgba[4] = {Byte(colour.r), Byte(colour.g), Byte(colour.b), 255};
    constexpr float kEdge = -1e-5f;  // a texel on a shared edge goes to the first face painted there
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const Vec2 q(_corner.x + (static_cast<float>(i) + 0.5f) * kTexelUnits,
                         _corner.y + (static_cast<float>(j) + 0.5f) * kTexelUnits);
            // Each weight is the share of the area opposite its corner; they sum to 1 and blend
            // the corner heights at the texel's centre.
            const float w0 = Cross(p[2] - p[1], q - p[1]) / area;
            const float w1 = Cross(p[0] - p[2], q - p[2]) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < kEdge || w1 < kEdge || w2 < kEdge) continue;
            const float y = w0 * a.y + w1 * b.y + w2 * c.y;
            const size_t at = static_cast<size_t>(j * kTexels + i);
            // A later face must be higher by more than the margin, so among faces at the same
            // height the first one painted stays.
            if (y <= _height[at] + 1e-5f) continue;
            _height[at] = y;
            std::copy_n(rgba, 4, _rgba.begin() + static_cast<std::ptrdiff_t>(at * 4));
            // Raised only when a texel is really written: a face that misses every texel centre
            // leaves the picture Empty().
            _top = std::max(_top, y);
        }
}

GroundAtlas::~GroundAtlas() {
    if (!_pages.empty()) glDeleteTextures(static_cast<GLsizei>(_pages.size()), _pages.data());
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_corners) glDeleteBuffers(1, &_corners);
    if (_squares) glDeleteBuffers(1, &_squares);
    if (_program) glDeleteProgram(_program);
}

bool GroundAtlas::Init(std::string* error) {
    _program = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!_program) return false;
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    _lightDir = glGetUniformLocation(_program, "uLightDir");
    _sky = glGetUniformLocation(_program, "uSky");
    _page = glGetUniformLocation(_program, "uPage");
    _slotSide = glGetUniformLocation(_program, "uSlotSide");
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_corners);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glGenBuffers(1, &_squares);
    // Attributes 1 and 2 advance once per square. Their pointers are set in Draw, since each
    // page's run starts at another offset.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

std::uint32_t GroundSlots::Take() {
    if (_free.empty()) {
        // Pages() is still the old count here, so with 169 slots a page the second page adds slots
        // 169 to 337.
        const auto first = Pages() * _slotsPerPage;
        for (std::uint32_t s = 0; s < _slotsPerPage; ++s) _free.insert(_free.end(), first + s);
        _isTaken.resize(_isTaken.size() + _slotsPerPage, false);
        _takenPerPage.push_back(0);
    }
    const std::uint32_t slot = *_free.begin();
    _free.erase(_free.begin());
    _isTaken[slot] = true;
    ++_takenPerPage[slot / _slotsPerPage];
    ++_taken;
    return slot;
}

void GroundSlots::Give(std::uint32_t slot) {
    if (slot >= _isTaken.size() || !_isTaken[slot]) return;
    _isTaken[slot] = false;
    _free.insert(slot);
    --_takenPerPage[slot / _slotsPerPage];
    --_taken;
    // A loop, because emptying the last page can uncover earlier ones that were already empty and
    // only waited behind it.
    while (!_takenPerPage.empty() && _takenPerPage.back() == 0) {
        const std::uint32_t first = (Pages() - 1) * _slotsPerPage;
        // The dropped page's slots must leave the free set too, or Take would hand out a slot with
        // no page behind it.
        _free.erase(_free.lower_bound(first), _free.end());
        _isTaken.resize(first);
        _takenPerPage.pop_back();
    }
}

std::uint32_t GroundAtlas::Take() {
    const std::uint32_t slot = _slots.Take();
    while (_pages.size() < _slots.Pages()) {
        GLuint page = 0;
        glGenTextures(1, &page);
        glBindTexture(GL_TEXTURE_2D, page);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageTexels, kPageTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Slots touch without a border, so linear filtering would blend in a neighbouring region's
        // edge. There are no mipmaps either, which the default minifying filter would need.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _pages.push_back(page);
    }
    return slot;
}

// Pages go only from the end, so the remaining slots keep their page index. Squares of a returned
// slot must not be drawn any more, as their page may be gone.
void GroundAtlas::Give(std::uint32_t slot) {
    _slots.Give(slot);
    if (_pages.size() <= _slots.Pages()) return;
    glDeleteTextures(static_cast<GLsizei>(_pages.size() - _slots.Pages()), _pages.data() + _slots.Pages());
    _pages.resize(_slots.Pages());
}

GroundAtlas::Square GroundAtlas::Upload(std::uint32_t slot, const GroundPicture& picture) {
    // With 13 slots to a row and 169 to a page, slot 200 is place 31 of page 1: column 5, row 2,
    // so its texels start at x 380, y 152.
    const std::uint32_t inPage = slot % kSlotsPerPage;
    const int x = static_cast<int>(inPage % kSlotsPerRow) * GroundPicture::kTexels;
    const int y = static_cast<int>(inPage / kSlotsPerRow) * GroundPicture::kTexels;
    glBindTexture(GL_TEXTURE_2D, _pages[slot / kSlotsPerPage]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, GroundPicture::kTexels, GroundPicture::kTexels, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.Rgba().data());
    constexpr float page = kPageTexels;
    // The whole square lies at the highest painted height. An empty picture has no usable height,
    // so callers need to test Empty() first.
    return Square{Vec4(picture.Corner().x, picture.Corner().y, GroundPicture::kSideUnits, picture.Top()),
                  Vec2(static_cast<float>(x) / page, static_cast<float>(y) / page), slot};
}

size_t GroundAtlas::Draw(const std::vector<Square>& squares, bool send, const engine::Mat4& viewProjection,
                         const Vec3& light, const Vec3& sky, int* drawCalls) {
    if (squares.empty()) return 0;
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(_lightDir, light.x, light.y, light.z);
    glUniform3f(_sky, sky.x, sky.y, sky.z);
    glUniform1f(_slotSide, static_cast<float>(GroundPicture::kTexels) / kPageTexels);
    glUniform1i(_page, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _squares);
    // Without `send` the buffer keeps its earlier contents, while the page runs below are still
    // read from `squares`; the two must agree.
    if (send)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(squares.size() * sizeof(Square)), squares.data(),
                     GL_DYNAMIC_DRAW);
    // The strip's corners run clockwise seen from above, so culling back faces would remove the
    // squares.
    glDisable(GL_CULL_FACE);
    // One instanced draw per run of squares on the same page: slots 3, 5 and 170 take two draws.
    // Unsorted slots would still draw properly, but in more calls.
    for (size_t first = 0; first < squares.size();) {
        const std::uint32_t page = squares[first].slot / kSlotsPerPage;
        size_t end = first;
        while (end < squares.size() && squares[end].slot / kSlotsPerPage == page) ++end;
        const size_t base = first * sizeof(Square);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Square), reinterpret_cast<const void*>(base + offsetof(Square, place)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Square), reinterpret_cast<const void*>(base + offsetof(Square, texel)));
        glBindTexture(GL_TEXTURE_2D, _pages[page]);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
        if (drawCalls) ++*drawCalls;
        first = end;
    }
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return squares.size() * 2;
}

}  // namespace platform
