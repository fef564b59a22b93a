#pragma once
// Draws the UI canvases on top of the world: images as soft rounded
// rectangles (with their fills) and text labels from the font's atlas, all
// in one batch per frame. It also gives the UI its text measure, so labels
// sized by game code agree with what is drawn.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MathUtil.h"
#include "engine/UiText.h"
#include "platform/render/Digest.h"
#include "platform/render/Font.h"
#include "platform/render/Gl.h"

namespace engine {
class Camera;
class UiImage;
struct UiDrawItem;
}  // namespace engine

namespace platform {

// Text floating in the world (the score labels that rise from a placed
// tile): drawn over the board, under the UI, centred where the position
// lands on screen.
struct WorldLabel {
    engine::Vec3 position;
    std::string text;
    engine::Color color{1, 1, 1, 1};
    float fontSize = 64;  // reference units of the UI canvas
};

// Lines of a label after breaking at "\n" and wrapping at spaces or between
// wide (CJK) characters to fit maxWidth (no limit when maxWidth <= 0).
std::vector<std::u32string> WrapText(const std::string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance);

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string* error);
    // Lays out the world labels (seen through the camera, when there is
    // one), then every canvas, into one batch.
    void Build(int width, int height, const std::vector<WorldLabel>& labels, const engine::Camera* camera);
    // Draws the batch built last; returns the draw calls made.
    int Draw();
    // Adds the batch built last to a frame's digest.
    void AddTo(Digest& digest) const;

private:
    struct UiVertex {
        engine::Vec2 position;
        engine::Vec2 uv;     // atlas coordinates for glyphs, pixels from the centre for shapes
        engine::Vec4 color;
        engine::Vec4 shape;  // half width, half height, corner radius, radial fill
        float kind;          // 0 rectangle, 1 glyph, 2 radial fill
    };

    void AddImage(const engine::UiImage& image, const engine::UiDrawItem& item);
    void AddText(const engine::UiText& text, const engine::UiDrawItem& item);
    void AddLabel(const WorldLabel& label, const engine::Camera& camera, float pixelsPerUnit);
    // Text in pixels of `size` inside rect, aligned as asked.
    void AddTextBlock(const std::string& text, const engine::UiRect& rect, float size,
                      engine::UiHorizontalAlign horizontal, engine::UiVerticalAlign vertical,
                      const engine::Vec4& color);
    void AddQuad(const engine::Vec2& min, const engine::Vec2& max, const engine::Vec2& uvMin,
                 const engine::Vec2& uvMax, const engine::Vec4& color, const engine::Vec4& shape, float kind);

    Font _font;
    bool _hasFont = false;
    std::vector<UiVertex> _vertices;
    int _screenWidth = 0;
    int _screenHeight = 0;
    GLuint _program = 0, _vao = 0, _buffer = 0;
    GLint _screen = -1, _atlas = -1;
};

}  // namespace platform
