#pragma once
// Pictures of the ground, one per region of the board, for views where a
// region is a few pixels a tile or less: the top faces of what lies flat on
// the ground (the catalogue's distant forms) painted from above into a small
// image, drawn as one square of two triangles. The images sit in slots of a
// few large textures (pages), so every region of a page is one draw.
#include <cstdint>
#include <set>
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

// Which slots of the atlas's pages hold a picture. The lowest free slot is
// taken first, so the first pages fill and the last ones empty out as
// pictures are let go; a last page with nothing in it is given up.
class GroundSlots {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    explicit GroundSlots(std::uint32_t slotsPerPage) : _slotsPerPage(slotsPerPage) {}
    // The lowest free slot; Pages() grows by one when every page is full.
    std::uint32_t Take();
    // Lets a slot go (kNoSlot, a free slot or one past the pages: nothing);
    // the last pages, once empty, are dropped.
    void Give(std::uint32_t slot);
    std::uint32_t Pages() const { return static_cast<std::uint32_t>(_takenPerPage.size()); }
    std::uint32_t Taken() const { return _taken; }

private:
    const std::uint32_t _slotsPerPage;
    std::set<std::uint32_t> _free;
    std::vector<bool> _isTaken;
    std::vector<std::uint32_t> _takenPerPage;
    std::uint32_t _taken = 0;
};

class GroundAtlas {
public:
    static constexpr std::uint32_t kNoSlot = GroundSlots::kNoSlot;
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
    // A free slot (a new page when every page is full) and its return (a
    // last page left empty is deleted).
    std::uint32_t Take();
    void Give(std::uint32_t slot);
    std::uint32_t SlotsTaken() const { return _slots.Taken(); }
    std::uint32_t Pages() const { return _slots.Pages(); }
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
    GroundSlots _slots{kSlotsPerPage};
    GLuint _program = 0, _vao = 0, _corners = 0, _squares = 0;
    GLint _viewProjection = -1, _lightDir = -1, _sky = -1, _page = -1, _slotSide = -1;
};

}  // namespace platform
