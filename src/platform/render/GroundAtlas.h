#pragma once
// Pictures of the ground, one per region of the board, for views where a
// region is a few pixels a tile or less: the top faces of what lies flat on
// the ground (the catalogue's distant forms) painted from above into a small
// image, drawn as one square of two triangles. The images sit in slots of a
// few large textures (pages), so every region of a page is one draw.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/Gl.h"

namespace platform {

// The ground of one region painted from above: the highest face at each
// texel's centre wins; texels no face covers stay clear (not drawn).
class GroundPicture {
public:
    static constexpr int kTexels = 76;           // on a side
    static constexpr float kTexelUnits = 0.25f;  // world units a texel covers
    static constexpr float kSideUnits = kTexels * kTexelUnits;

    // `corner`: the world x and z of the picture's first texel's outer corner.
    explicit GroundPicture(engine::Vec2 corner);
    // A face in world space in one colour (only faces that look up are painted).
    void Paint(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec4& colour);
    bool Empty() const { return _top == kNothing; }
    float Top() const { return _top; }  // the highest face painted
    engine::Vec2 Corner() const { return _corner; }
    const std::vector<std::uint8_t>& Rgba() const { return _rgba; }

private:
    static constexpr float kNothing = -3.0e38f;
    engine::Vec2 _corner;
    std::vector<std::uint8_t> _rgba;
    std::vector<float> _height;
    float _top = kNothing;
};

class GroundAtlas {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    // One square to draw: a painted slot at its place in the world.
    struct Square {
        engine::Vec4 place;  // x and z of the corner, side, height
        engine::Vec2 texel;  // the slot's corner in its page, 0..1
        std::uint32_t slot;
    };

    GroundAtlas() = default;
    ~GroundAtlas();
    GroundAtlas(const GroundAtlas&) = delete;
    GroundAtlas& operator=(const GroundAtlas&) = delete;

    bool Init(std::string* error);
    // A free slot (a new page when every page is full) and its return.
    std::uint32_t Take();
    void Give(std::uint32_t slot);
    // Sends a picture to its slot; the square that draws it.
    Square Upload(std::uint32_t slot, const GroundPicture& picture);
    // Draws squares, in slot order, lit as the flat ground is; the triangles
    // drawn. `send`: the squares differ from those of the last draw that sent them.
    size_t Draw(const std::vector<Square>& squares, bool send, const engine::Mat4& viewProjection,
                const engine::Vec3& light, const engine::Vec3& sky, int* drawCalls);

private:
    static constexpr int kPageTexels = 1024;
    static constexpr int kSlotsPerRow = kPageTexels / GroundPicture::kTexels;
    static constexpr std::uint32_t kSlotsPerPage = kSlotsPerRow * kSlotsPerRow;

    std::vector<GLuint> _pages;
    std::vector<std::uint32_t> _freeSlots;
    GLuint _program = 0, _vao = 0, _corners = 0, _squares = 0;
    GLint _viewProjection = -1, _lightDir = -1, _sky = -1, _page = -1, _slotSide = -1;
};

}  // namespace platform
