/*
 * Turns the canvases' images and texts, and labels standing in the world, into one list of
 * coloured triangles and draws it in a single call over the frame. Init has to succeed first with
 * a current GL context. Then each frame Build refills the list, AddTo can digest it to tell
 * whether the picture changed, and Draw uploads it. Positions are pixels with y upwards, and there
 * is no depth, so whatever is added later covers what came before. WrapText splits lines for both
 * measuring and drawing.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/UiImage.h"
#include "engine/TextBreaks.h"
#include "engine/UiText.h"

namespace platform {
namespace {

using engine::Vec2;
using engine::Vec4;

// Pixels become clip coordinates: on a screen 1920 wide, x = 0 goes to -1, 960 to 0 and 1920 to 1.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vKind = aKind;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// All kinds share one shader so that shapes and glyphs can mix in one draw call in their painting
// order: 0 is a rounded rectangle, 1 a glyph, 2 a radial fill, 3 a hexagon. The tests lie halfway
// between these numbers because the kind arrives as an interpolated float. For shapes vUv is the
// pixel offset from the centre and vShape holds half width, half height, corner radius and filled
// share. A share of 0.25 keeps the quarter from twelve to three o'clock.
const char* kFragmentShader = R"(#version 300 es
precision highp float;  // pixel distances across a whole screen
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vKind;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float alpha;
    if (vKind > 0.5 && vKind < 1.5) {
        alpha = texture(uAtlas, vUv).r;
    } else {
        // Rounded rectangle by its signed distance, one pixel of soft edge.
        vec2 q = abs(vUv) - (vShape.xy - vShape.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        alpha = clamp(0.5 - d, 0.0, 1.0);
        if (vKind > 2.5) {
            // A flat-topped hexagon filling the rectangle's height (a tile).
            const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
            float r = min(vShape.y, vShape.x * 0.866025404);
            vec2 p = abs(vUv.yx);
            p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
            p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
            alpha = clamp(0.5 - length(p) * sign(p.y), 0.0, 1.0);
        } else if (vKind > 1.5) {
            // Radial fill, clockwise from twelve o'clock.
            float turn = atan(vUv.x, vUv.y) / 6.2831853;
            if (turn < 0.0) turn += 1.0;
            if (turn > vShape.w) alpha = 0.0;
        }
    }
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

constexpr float kCornerRadius = 14.0f;  // reference units
constexpr const char* kHexagonSprite = "hexagon";  // drawn as a flat-topped hexagon
// Larger text uses glyphs of this size, stretched: text of 512 pixels is drawn at a scale of 2.
constexpr int kMaxGlyphPixels = 256;

Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Goes through the text once, appending to the last line and remembering the latest place it may
// break. With advances of 10 and a maxWidth of 50, "ab cde" overflows at "e": the line is cut
// after the space, "cd" moves down with width 20, and "e" joins it, giving "ab" and "cde". A
// maxWidth of 0 or less breaks at newlines only. There is always at least one line, even for an
// empty text.
std::vector<std::u32string> WrapText(const std::string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    std::vector<std::u32string> lines(1);
    float width = 0;
    size_t breakAt = std::u32string::npos;  // index in the line after which it may break
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = engine::NextCodePoint(text, pos);
        if (c == U'\n') {
            lines.emplace_back();
            width = 0;
            breakAt = std::u32string::npos;
            continue;
        }
        std::u32string& line = lines.back();
        const float w = advance(c);
        const bool wide = engine::IsWideCodePoint(c);
        // Before a wide character, or after one, unless the two are one word.
        const bool mayBreakBefore = !line.empty() && (wide || engine::IsWideCodePoint(line.back())) &&
                                    (!wide || !engine::IsWideCodePoint(line.back()) ||
                                     engine::MayBreakBetweenWide(line.back(), c));
        // A space never causes a break; it may hang over the edge and is trimmed if the line is
        // cut there later. A word with no break place before it is left to run past maxWidth
        // rather than being split.
        if (maxWidth > 0 && width + w > maxWidth && !line.empty() && c != U' ') {
            if (mayBreakBefore) breakAt = line.size();
            if (breakAt != std::u32string::npos) {
                std::u32string rest = line.substr(breakAt);
                line.erase(breakAt);
                while (!line.empty() && line.back() == U' ') line.pop_back();
                while (!rest.empty() && rest.front() == U' ') rest.erase(0, 1);
                // Summed afresh, since the carried part may have lost leading spaces; width must
                // be that of the last line.
                width = 0;
                for (char32_t r : rest) width += advance(r);
                lines.push_back(std::move(rest));
                // The old index belonged to the line that was just cut.
                breakAt = std::u32string::npos;
            }
        }
        // Fetched again because push_back may have moved the lines, leaving the earlier reference
        // dangling.
        std::u32string& current = lines.back();
        if (mayBreakBefore && !current.empty()) breakAt = current.size();  // after a break its last is still the one before c
        current.push_back(c);
        width += w;
        if (c == U' ') breakAt = current.size();
    }
    return lines;
}

// The measuring function holds a pointer to this object, so it is taken back before the font goes.
// Deleting the GL objects needs their context to be current still.
UiRenderer::~UiRenderer() {
    if (_hasFont) engine::UiText::SetMeasure({});
    if (_buffer) glDeleteBuffers(1, &_buffer);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
}

// A missing font is only logged: shapes are still drawn and Init can succeed. Only a shader
// program that fails to build returns false.
bool UiRenderer::Init(std::string* error) {
    std::string fontError;
    _hasFont = _font.Open(&fontError);
    if (_hasFont) {
        // The function captures this, so the renderer must stay at the same address while it is
        // set. It measures unwrapped text: the widest line between newlines, and one line height
        // for each line.
        engine::UiText::SetMeasure([this](const std::string& text, float fontSize) {
            float width = 0;
            const auto lines = WrapText(text, 0, [&](char32_t c) { return _font.Advance(c, fontSize); });
            for (const std::u32string& line : lines) {
                float w = 0;
                for (char32_t c : line) w += _font.Advance(c, fontSize);
                width = std::max(width, w);
            }
            return Vec2(width, _font.LineHeight(fontSize) * static_cast<float>(lines.size()));
        });
    } else {
        engine::Log::Error("hexvale: " + fontError + "; texts are not drawn");
    }

    _program = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!_program) return false;
    _screen = glGetUniformLocation(_program, "uScreen");
    _atlas = glGetUniformLocation(_program, "uAtlas");
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    constexpr GLsizei stride = sizeof(UiVertex);
    auto attribute = [](GLuint index, GLint size, size_t offset) { FloatAttribute(index, size, stride, offset); };
    // Index and size of each attribute must match the layout locations in the vertex shader; the
    // vertex array remembers them together with the buffer.
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 4, offsetof(UiVertex, shape));
    attribute(4, 1, offsetof(UiVertex, kind));
    glBindVertexArray(0);
    return true;
}

// Two triangles, a-b-c and a-c-d, without an index buffer. uvMin belongs to the lower left corner;
// colour, shape and kind are equal at all corners, so they stay constant across the quad.
void UiRenderer::AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Vec4& color,
                         const Vec4& shape, float kind) {
    const UiVertex a{min, uvMin, color, shape, kind};
    const UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, shape, kind};
    const UiVertex c{max, uvMax, color, shape, kind};
    const UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, shape, kind};
    _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
}

void UiRenderer::AddImage(const engine::UiImage& image, const engine::UiDrawItem& item) {
    const engine::UiRect rect = image.FilledRect(item.rect);
    const Vec2 half = rect.Size() * 0.5f;
    if (half.x <= 0 || half.y <= 0 || item.color.a <= 0) return;
    // Bars and backgrounds across the whole screen keep square corners at its edges.
    const bool fullWidth = rect.min.x <= 0.5f && rect.max.x >= static_cast<float>(_screenWidth) - 0.5f;
    // The radius is held to half the shorter side, so small images become pills: 20 by 8 pixels at
    // one pixel a unit gets 4, not 14.
    const float radius = fullWidth ? 0.0f : std::min({kCornerRadius * item.pixelsPerUnit, half.x, half.y});
    const bool radial = image.fillMethod == engine::UiFillMethod::Radial360;
    const float fill = radial ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    // The hexagon goes before the radial fill: a radial image with that sprite is drawn as a whole
    // hexagon, as its branch in the shader ignores the fill.
    const float kind = image.sprite == kHexagonSprite ? 3.0f : radial ? 2.0f : 0.0f;
    // The corners carry offsets from the centre in pixels in place of atlas coordinates, which
    // lets the shader keep its soft edge one pixel wide at any size.
    AddQuad(rect.min, rect.max, -half, half, ToVec4(item.color), {half.x, half.y, radius, fill}, kind);
}

void UiRenderer::AddText(const engine::UiText& label, const engine::UiDrawItem& item) {
    if (label.text.empty() || item.color.a <= 0) return;
    float size = label.fontSize * item.pixelsPerUnit;
    // Only ever shrinks, by the ratio of the widths: a text 400 wide at size 40 in a box of 300
    // gets size 30.
    if (label.bestFit) {
        const float width = engine::UiText::MeasureText(label.text, size).x;
        if (width > item.rect.Size().x && width > 0) size *= item.rect.Size().x / width;
    }
    // Wraps again at each size, since smaller text may need fewer lines, and stops once the
    // block's height fits. Thirty steps of 5% go down to about a fifth of the starting size; text
    // still too tall then is drawn overflowing.
    if (label.shrinkToFit && _hasFont) {
        for (int step = 0; step < 30 && size > 4; ++step) {
            const auto lines = WrapText(label.text, item.rect.Size().x, [&](char32_t c) { return _font.Advance(c, size); });
            if (_font.LineHeight(size) * static_cast<float>(lines.size()) <= item.rect.Size().y) break;
            size *= 0.95f;
        }
    }
    AddTextBlock(label.text, item.rect, size, label.horizontalAlign, label.verticalAlign, ToVec4(item.color));
}

void UiRenderer::AddLabel(const WorldLabel& label, const engine::Camera& camera, float pixelsPerUnit) {
    const engine::Vec3 screen = camera.WorldToScreenPoint(label.position);
    if (screen.z <= camera.nearClip || label.text.empty() || label.color.a <= 0) return;  // behind the camera
    const float size = label.fontSize * pixelsPerUnit;
    // Kept wholly on the screen: a label of a tile at the edge moves inwards.
    const Vec2 extent = engine::UiText::MeasureText(label.text, size) * 0.5f + Vec2(size * 0.15f);
    const Vec2 screenSize(static_cast<float>(_screenWidth), static_cast<float>(_screenHeight));
    Vec2 centre(screen.x, screen.y);
    // A label too large for the screen is centred on that axis, which also keeps the clamp's lower
    // bound below its upper one. Otherwise, with an extent of 50, a centre at 10 moves to 50.
    for (int axis = 0; axis < 2; ++axis)
        centre[axis] = extent[axis] * 2 >= screenSize[axis]
                           ? screenSize[axis] * 0.5f
                           : std::clamp(centre[axis], extent[axis], screenSize[axis] - extent[axis]);
    // Forty times the text size wide, so that ordinary labels do not wrap; the height only serves
    // to find the middle.
    const engine::UiRect rect{centre - Vec2(size * 20, size), centre + Vec2(size * 20, size)};
    // A dark outline all round keeps the text readable over any tile and any
    // sky, the palest included.
    const Vec4 color = ToVec4(label.color);
    const Vec4 outline{0.12f, 0.1f, 0.16f, color.a * 0.9f};
    const float width = std::max(1.0f, size * 0.06f);
    // Eight copies around the text and a ninth further down, which makes the lower edge heavier:
    // at size 50 they lie 3 pixels out and the ninth 5.4 below. They are added before the text so
    // that it covers them.
    const Vec2 offsets[] = {{width, 0},     {-width, 0},     {0, width},      {0, -width},
                            {width, width}, {-width, width}, {width, -width}, {-width, -width},
                            {width, -width * 1.8f}};
    for (const Vec2& offset : offsets)
        AddTextBlock(label.text, {rect.min + offset, rect.max + offset}, size, engine::UiHorizontalAlign::Center,
                     engine::UiVerticalAlign::Middle, outline);
    AddTextBlock(label.text, rect, size, engine::UiHorizontalAlign::Center, engine::UiVerticalAlign::Middle, color);
}

void UiRenderer::AddTextBlock(const std::string& text, const engine::UiRect& rect, float size,
                              engine::UiHorizontalAlign horizontal, engine::UiVerticalAlign vertical,
                              const Vec4& color) {
    // Written as a negation so that a NaN size is refused too. From 1 up, pixelSize is at least 1
    // and the division below is sound.
    if (!_hasFont || !(size >= 1)) return;
    // Glyphs are rendered at the size they are shown, so small text stays sharp.
    const int pixelSize = std::min(static_cast<int>(std::lround(size)), kMaxGlyphPixels);
    // Makes up for the rounding and the cap: size 300 uses glyphs of 256 at a scale of about 1.17.
    const float scale = size / static_cast<float>(pixelSize);
    const auto lines = WrapText(text, rect.Size().x, [&](char32_t c) { return _font.Advance(c, size); });
    const float lineHeight = _font.LineHeight(size);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = rect.max.y;  // UiVerticalAlign::Top
    if (vertical == engine::UiVerticalAlign::Middle) top = rect.Center().y + blockHeight * 0.5f;
    if (vertical == engine::UiVerticalAlign::Bottom) top = rect.min.y + blockHeight;
    // The ascender overshoots the visible caps; centre on the glyphs' usual extent.
    const float ascent = (lineHeight + _font.Ascender(size)) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = 0;
        for (char32_t c : lines[i]) width += _font.Advance(c, size);
        float x = rect.min.x;
        if (horizontal == engine::UiHorizontalAlign::Center) x = rect.Center().x - width * 0.5f;
        if (horizontal == engine::UiHorizontalAlign::Right) x = rect.max.x - width;
        // Baselines fall on whole pixels so that the glyphs' rows are not blurred between two.
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(i));
        for (char32_t c : lines[i]) {
            const Glyph glyph = _font.GlyphAt(c, pixelSize);  // a copy: the atlas may restart
            // Characters without pixels, such as spaces, add no quad but still advance x.
            if (glyph.size.x > 0) {
                // Only the drawn position is rounded; x itself keeps its fraction, so rounding
                // errors do not add up along the line.
                const Vec2 min(std::round(x) + glyph.bearing.x * scale, baseline + (glyph.bearing.y - glyph.size.y) * scale);
                const Vec2 max = min + glyph.size * scale;
                // The v coordinates are swapped because the glyph's uvMin.y is its top, while min
                // is the quad's lower corner.
                AddQuad(min, max, {glyph.uvMin.x, glyph.uvMax.y}, {glyph.uvMax.x, glyph.uvMin.y}, color, {}, 1.0f);
            }
            x += _font.Advance(c, size);
        }
    }
}

// The screen size is stored first because AddImage and AddLabel read it. Labels go in before the
// canvases and so lie beneath the interface; without a camera there are none.
void UiRenderer::Build(int width, int height, const std::vector<WorldLabel>& labels, const engine::Camera* camera) {
    _vertices.clear();
    _screenWidth = width;
    _screenHeight = height;
    if (camera) {
        // The labels share the canvas's reference units, so they scale with the UI.
        const float pixelsPerUnit = engine::Canvas::ScaleFactorFor(width, height);
        for (const WorldLabel& label : labels) AddLabel(label, *camera, pixelsPerUnit);
    }
    for (engine::Canvas* canvas : engine::Canvas::All()) {
        for (const engine::UiDrawItem& item : canvas->DrawList()) {
            // Elements that are neither images nor texts add nothing.
            if (auto* image = dynamic_cast<const engine::UiImage*>(item.element)) AddImage(*image, item);
            if (auto* text = dynamic_cast<const engine::UiText*>(item.element)) AddText(*text, item);
        }
    }
}

// Describes what the last Build made, so it has to follow it. The screen size counts as well,
// because the same vertices land elsewhere on another screen.
void UiRenderer::AddTo(Digest& digest) const {
    digest.AddValue(_screenWidth);
    digest.AddValue(_screenHeight);
    digest.Add(_vertices.data(), _vertices.size() * sizeof(UiVertex));
}

// Returns the number of draw calls made, 0 when there is nothing to show. Depth testing and face
// culling are left off afterwards, so a later pass that needs them must turn them on.
int UiRenderer::Draw() {
    if (_vertices.empty()) return 0;
    const int width = _screenWidth, height = _screenHeight;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: a half transparent
    // quad gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(_atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.AtlasTexture());
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // The whole buffer is replaced at each draw, as the number of vertices varies from one Build
    // to the next.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace platform
