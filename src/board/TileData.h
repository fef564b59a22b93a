#pragma once
// Plain records that describe a tile by its six kinds in element order. The
// saved forms (PlacedTileData, OrderedTileData) live with the save record.
#include <array>
#include <cstdint>
#include <vector>

#include "board/TileComponentType.h"

namespace game::board {

using TileComponentTypes = std::array<TileComponentType, 6>;

// A fixed tile of the tutorial or of the tile offer.
struct FixedValueTileData {
    TileComponentTypes componentTypes{};
    std::int32_t xGrid = 0;
    std::int32_t yGrid = 0;
    bool include = false;  // kept for the editor; the game does not read it
    bool enable = true;    // false: skipped by the tutorial lists

    FixedValueTileData() = default;
    explicit FixedValueTileData(const TileComponentTypes& types) : componentTypes(types) {}
    FixedValueTileData(const TileComponentTypes& types, std::int32_t x, std::int32_t y)
        : componentTypes(types), xGrid(x), yGrid(y) {}
};

// A tile of the creative board builder.
struct GenericTileData {
    TileComponentTypes componentTypes{};
    std::int32_t xGrid = 0;
    std::int32_t yGrid = 0;
    bool include = false;

    GenericTileData() = default;
    GenericTileData(const TileComponentTypes& types, std::int32_t x, std::int32_t y)
        : componentTypes(types), xGrid(x), yGrid(y) {}
};

// One tutorial board layout.
struct TutorialTileData {
    std::vector<FixedValueTileData> tileData;
};

}  // namespace game::board
