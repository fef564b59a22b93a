#pragma once
// The random kinds of new tiles. Two bags decide each element: first whether
// it is empty, then which terrain kind it gets. While a tile holds a single
// road (or water) the next elements are pushed towards a second one, so the
// road or river can pass through the tile.
#include <array>
#include <vector>

#include "board/SpawnRate.h"
#include "board/TileData.h"

namespace game::board {

class TileGeneration {
public:
    // The element bag's units per kind, in the order of the kind list.
    TileGeneration(int farmCount, int forestCount, int cityCount, int roadCount, int riverCount);

    // Fills the six kinds of a new tile; roadCount and waterCount are the
    // running counts of the tile so far (0 for a new tile).
    void SetTileComponentTypesForTile(int roadCount, TileComponentTypes& componentTypes, int waterCount,
                                      bool disableRoadAndWater);
    // Draws the kind of element i and updates the running counts.
    void RequestTileComponents(int& roadCount, int i, TileComponentTypes& componentTypes, int& waterCount,
                               bool disableRoadAndWater);

private:
    // What the element bag's indices stand for.
    static constexpr std::array<TileComponentType, 5> _tileComponentTypeList = {
        TileComponentType::Farm, TileComponentType::Forest, TileComponentType::City,
        TileComponentType::Road, TileComponentType::Water};

    SpawnRate _emptySpawnRate;    // 0 = Empty, 1 = the element gets a kind
    SpawnRate _elementSpawnRate;  // index into _tileComponentTypeList
};

// Moves the roads and waters of a tile with at least two of each so that
// roads and rivers rarely cross: the roads form an arc around a first road
// cell, and no road goes into an empty stretch between two waters. Every
// kind keeps its count; the other kinds keep their order. Rearranges the
// array in place and returns it.
TileComponentTypes& SetTilesForWaterAndRoadCount(int roadCount, int waterCount,
                                                 TileComponentTypes& tileComponentTypes);

}  // namespace game::board
