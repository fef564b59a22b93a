#pragma once
// The decoration piece templates, per kind and pattern code.
#include <cstdint>
#include <vector>

#include "board/TileComponentType.h"
#include "engine/Template.h"

namespace game::board {

// A piece template and its pattern code (which of the six edges, counted
// from the edge it is turned to, the piece reaches), so the tile can choose a
// piece without building one first.
struct TileObjectTemplate {
    std::int32_t count = 0;
    engine::Template tileObject;
};

struct TileElementObject {
    TileComponentType tileComponentType = TileComponentType::Empty;
    std::vector<TileObjectTemplate> tileObjects;

    // The template of that pattern code, or nothing when the content has none.
    const engine::Template* TemplateFor(std::int32_t code) const;
};

struct TileElementObjectData {
    std::vector<TileElementObject> tileElementObjects;

    // The first entry of the kind, or nothing.
    const TileElementObject* ObjectsFor(TileComponentType type) const;
};

}  // namespace game::board
