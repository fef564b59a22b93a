#pragma once
// The element templates a tile is built from, one per kind (Empty included);
// each is built on the tile's own object.
#include <vector>

#include "board/TileComponentType.h"
#include "engine/Template.h"

namespace game::board {

struct TileComponentTemplate {
    TileComponentType type = TileComponentType::Empty;
    engine::Template element;  // built on the tile's object: adds a TileComponent of `type`
};

struct TileComponentData {
    std::vector<TileComponentTemplate> tileComponents;
    const std::vector<TileComponentTemplate>& TileComponents() const { return tileComponents; }

    // The first template of the kind, or nothing when the content lacks one.
    const engine::Template* TemplateFor(TileComponentType type) const {
        for (const auto& entry : tileComponents)
            if (entry.type == type) return &entry.element;
        return nullptr;
    }
};

}  // namespace game::board
