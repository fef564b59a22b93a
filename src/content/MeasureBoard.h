#pragma once
// A big board made at once, for measuring: the benchmarks and the page's
// frame-time run fill the game's own board the same way.
namespace game::board {
class TileManager;
}

namespace content {

// Places loaded tiles of fixed pseudo-random kinds on the free cells nearest
// the placed ones, ring by ring, until the board holds `count` tiles. The same
// count always gives the same board.
void FillBoardForMeasuring(game::board::TileManager& board, int count);

}  // namespace content
