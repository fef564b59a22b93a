#pragma once
// A save record of a big board made at once, for the benchmarks and the idle
// measurement: the same count and shape always give the same board.
#include <cmath>

#include "framework/ActiveSaveData.h"

namespace bench {

enum class Shape { Scattered, OneArea, AllKinds };

// A save record of `count` tiles in a square around the start tile: random
// kinds, or farm everywhere (one connected area).
inline game::ActiveSaveData BoardRecord(int count, Shape shape) {
    game::ActiveSaveData data;
    data.isTutorialComplete = true;
    data.ratingPopupShown = true;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    unsigned seed = 12345;
    game::PlacedTileData start;
    start.tileElementIndexList = {0, 1, 2, 3, 4, 5};
    start.tileElementTypeList = {0, 0, 0, 0, 0, 0};
    data.placedTileDataList.push_back(start);
    for (int i = 0; static_cast<int>(data.placedTileDataList.size()) < count && i < side * side; ++i) {
        const int x = -side / 2 + i % side, y = -side / 2 + i / side;
        if (x == 0 && y == 0) continue;
        game::PlacedTileData tile;
        tile.tileElementIndexList = {0, 1, 2, 3, 4, 5};
        for (int e = 0; e < 6; ++e) {
            seed = seed * 1103515245u + 12345u;
            // Roads and rivers left out: a scattered board the way a player's looks (areas of all sizes);
            // AllKinds has them too, for what their pieces (lines, vehicles) cost.
            const int kinds = shape == Shape::AllKinds ? 6 : 4;
            tile.tileElementTypeList.push_back(shape == Shape::OneArea ? 1 : static_cast<int>((seed >> 16) % kinds));
        }
        tile.tileXGrid = x;
        tile.tileYGrid = y;
        data.placedTileDataList.push_back(tile);
    }
    for (int i = 0; i < 10; ++i) data.orderedTileDataList.push_back({{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}});
    data.currentCount = count - 1;
    return data;
}

}  // namespace bench
