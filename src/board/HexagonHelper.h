#pragma once
// Hexagon geometry of the board: cell size, the six neighbour offsets per
// column parity, and the element index (edge 0..5, clockwise from north-east)
// that faces each neighbour. Built once, never changed.
#include <array>
#include <unordered_map>

#include "board/GridIndex.h"
#include "engine/MathUtil.h"

namespace game::board {

struct HexagonMetrics {
    static constexpr float OuterRadius = 1.0f;
    static constexpr float InnerRadius = 0.8660254f;
    static constexpr float EdgePointAngle = 60.0f;
};

class HexagonHelper {
public:
    using GridElementDict = std::unordered_map<GridIndex, int>;
    using ElementGridDict = std::unordered_map<int, GridIndex>;
    using NeighbourList = std::array<GridIndex, 6>;

    static const GridElementDict& EvenGridElementDict();
    static const GridElementDict& OddGridElementDict();
    static const ElementGridDict& EvenElementGridDict();
    static const ElementGridDict& OddElementGridDict();
    static const NeighbourList& EvenNeighbours();
    static const NeighbourList& OddNeighbours();

    // The tables that apply to a cell, by the parity of its column.
    static const NeighbourList& NeighboursOf(const GridIndex& cell);
    static const GridElementDict& GridElementDictOf(const GridIndex& cell);

    // The cell across element `element` of `cell`.
    static GridIndex Neighbour(const GridIndex& cell, int element);
    // The element of `cell` that faces the adjacent cell `neighbour`; a cell
    // that is not adjacent throws std::out_of_range.
    static int ElementFacing(const GridIndex& cell, const GridIndex& neighbour);
    static int OppositeElement(int element) { return (element + 3) % 6; }
};

// Cell centres and back. The column is chosen by X alone, so this is the
// inverse for cell centres, not a point-in-hexagon test.
engine::Vec3 GetWorldPositionByGridIndex(const GridIndex& g);
GridIndex GetGridIndexByWorldPosition(const engine::Vec3& position);

}  // namespace game::board
