// The board's invariants, checked by the tests after scripted games and by
// the fuzz targets after each accepted input.
#include <string>
#include <unordered_set>
#include <vector>

#include "board/HexagonHelper.h"
#include "board/Tile.h"
#include "board/TileManager.h"

namespace game::board {
namespace {

std::string CellName(const GridIndex& cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

}  // namespace

// Walks the placement order cell by cell, then the grid, and adds one sentence for each broken
// rule. An empty result means that every check held. Nothing on the board is changed.
std::vector<std::string> TileManager::Validate() const {
    std::vector<std::string> problems;
    // Equal sizes alone prove little: an order of A, A and a grid of A, B both count 2. The
    // duplicate check and the last loop catch that case.
    if (_placementOrder.size() != _tileGridDict.size())
        problems.push_back("the placement order lists " + std::to_string(_placementOrder.size()) + " cells, the grid holds " +
                           std::to_string(_tileGridDict.size()));
    std::unordered_set<GridIndex> cells;
    std::unordered_set<const Tile*> tiles;
    for (const GridIndex& cell : _placementOrder) {
        const std::string at = "the tile at " + CellName(cell);
        if (!cells.insert(cell).second) problems.push_back(CellName(cell) + " is in the placement order twice");
        const Tile* tile = TileAt(cell);
        if (!tile) {
            problems.push_back(CellName(cell) + " is in the placement order but holds no tile");
            // The checks below read the tile, so a cell without one stops here.
            continue;
        }
        if (!tiles.insert(tile).second) problems.push_back(at + " is placed on another cell too");
        if (tile == _currentTile.Get()) problems.push_back(at + " is also the tile in hand");
        if (tile->PlaceX() != cell.x || tile->PlaceY() != cell.y)
            problems.push_back(at + " thinks it stands at " + CellName(GridIndex{tile->PlaceX(), tile->PlaceY()}));
        const engine::Vec3 p = tile->transform().Position();
        // Height is set to 0, so only the tile's x and z decide which cell it stands over.
        if (!(GetGridIndexByWorldPosition(engine::Vec3{p.x, 0.0f, p.z}) == cell))
            problems.push_back(at + " stands over another cell");
        if (IndicatorAt(cell)) problems.push_back(CellName(cell) + " holds a tile and a free-cell indicator");
    }
    // The other direction: the loop above cannot see a grid cell that the order leaves out.
    for (const auto& [cell, tile] : _tileGridDict)
        if (!cells.count(cell)) problems.push_back(CellName(cell) + " is in the grid but not in the placement order");
    return problems;
}

}  // namespace game::board
