#pragma once
// The decoration piece templates, per kind and pattern code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/TileComponentType.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/MeshRenderer.h"

namespace game::board {

class ObjectHighlighter;

// A piece template and its pattern code (which of the six edges, counted
// from the edge it is turned to, the piece reaches), so the tile can choose a
// piece without building one first. A piece needs no object of its own:
// `build` adds it to the tile's object, standing where a child object at
// `position` and `rotation` (in the world) would: the renderer that draws it
// and the ObjectHighlighter that switches that renderer's glow, which `build`
// returns; what goes with it (a forest's tree, a road's line and car) comes
// along.
struct TileObjectTemplate {
    using Build = std::function<ObjectHighlighter&(engine::GameObject& tile, const engine::Vec3& position,
                                                   const engine::Quat& rotation)>;
    std::int32_t count = 0;
    std::string name;
    Build build;
};

struct TileElementObject {
    TileComponentType tileComponentType = TileComponentType::Empty;
    std::vector<TileObjectTemplate> tileObjects;

    // The template of that pattern code, or nothing when the content has none.
    const TileObjectTemplate* TemplateFor(std::int32_t code) const;
};

struct TileElementObjectData {
    std::vector<TileElementObject> tileElementObjects;

    // The first entry of the kind, or nothing.
    const TileElementObject* ObjectsFor(TileComponentType type) const;
};

}  // namespace game::board
