/*
 * Grows the board breadth-first from the tiles already on it, giving each new cell six edge kinds
 * from a local generator, so the game's random state stays out of the result.
 */
#include "content/MeasureBoard.h"

#include <queue>
#include <unordered_set>

#include "board/HexagonHelper.h"
#include "board/TileManager.h"

namespace content {

void FillBoardForMeasuring(game::board::TileManager& board, int count) {
    using game::board::GridIndex;
    std::unordered_set<GridIndex> seen;
    std::queue<GridIndex> open;
    for (const game::board::Tile* t : board.PlacedTiles()) {
        seen.insert({t->PlaceX(), t->PlaceY()});
        open.push({t->PlaceX(), t->PlaceY()});
    }
    unsigned seed = 12345;  // a fixed sequence of its own: the game's random stream is left alone
    int placed = static_cast<int>(board.PlacedTileCount());
    // A board without placed tiles leaves the queue empty, so nothing is added.
    while (placed < count && !open.empty()) {
        const GridIndex cell = open.front();
        open.pop();
        for (int e = 0; e < 6 && placed < count; ++e) {
            const GridIndex n = game::board::HexagonHelper::Neighbour(cell, e);
            // Placed and queued cells are both in the set, so no cell gets two tiles.
            if (!seen.insert(n).second) continue;
            open.push(n);
            game::board::TileComponentTypes kinds{};
            for (auto& kind : kinds) {
                seed = seed * 1103515245u + 12345u;
                // Uses the high bits, as the low ones of such a generator repeat quickly; the
                // remainder gives kinds 0 to 5.
                kind = static_cast<game::board::TileComponentType>((seed >> 16) % 6);
            }
            board.PlaceLoadedTile(board.CreateTile(game::board::GetWorldPositionByGridIndex(n), kinds));
            ++placed;
        }
    }
}

}  // namespace content
