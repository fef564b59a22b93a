/*
 * Turns cells into neighbours, facing elements and world positions, and positions back into cells.
 * Both neighbour lists are written out once and the dictionaries derived from them, all in one
 * static object built on first use. The parity of the cell's column picks the table, so an offset
 * means nothing without the cell it starts from.
 */
#include "board/HexagonHelper.h"

namespace game::board {
namespace {

constexpr float kColumnStep = 0.75f;       // times 2x: columns are 1.5 apart
constexpr float kCellHeight = 1.7320508f;  // twice the inner radius
constexpr float kOddColumnShift = 0.8660254f;

struct Tables {
    // The place in the list is the element index, and opposite elements must lead back. From (0,
    // 0), element 0 gives (1, 1); that column is odd, and its element 3, (-1, -1), returns to (0,
    // 0).
    HexagonHelper::NeighbourList even{{{1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};
    HexagonHelper::NeighbourList odd{{{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}}};
    HexagonHelper::GridElementDict evenGridElement;
    HexagonHelper::GridElementDict oddGridElement;
    HexagonHelper::ElementGridDict evenElementGrid;
    HexagonHelper::ElementGridDict oddElementGrid;

    Tables() {
        for (int i = 0; i < 6; ++i) {
            evenGridElement[even[i]] = i;
            oddGridElement[odd[i]] = i;
            evenElementGrid[i] = even[i];
            oddElementGrid[i] = odd[i];
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

const HexagonHelper::GridElementDict& HexagonHelper::EvenGridElementDict() { return GetTables().evenGridElement; }
const HexagonHelper::GridElementDict& HexagonHelper::OddGridElementDict() { return GetTables().oddGridElement; }
const HexagonHelper::ElementGridDict& HexagonHelper::EvenElementGridDict() { return GetTables().evenElementGrid; }
const HexagonHelper::ElementGridDict& HexagonHelper::OddElementGridDict() { return GetTables().oddElementGrid; }
const HexagonHelper::NeighbourList& HexagonHelper::EvenNeighbours() { return GetTables().even; }
const HexagonHelper::NeighbourList& HexagonHelper::OddNeighbours() { return GetTables().odd; }

const HexagonHelper::NeighbourList& HexagonHelper::NeighboursOf(const GridIndex& cell) {
    return IsOddColumn(cell) ? OddNeighbours() : EvenNeighbours();
}

const HexagonHelper::GridElementDict& HexagonHelper::GridElementDictOf(const GridIndex& cell) {
    return IsOddColumn(cell) ? OddGridElementDict() : EvenGridElementDict();
}

// An element outside 0..5 makes at() throw std::out_of_range.
GridIndex HexagonHelper::Neighbour(const GridIndex& cell, int element) { return cell + NeighboursOf(cell).at(element); }

int HexagonHelper::ElementFacing(const GridIndex& cell, const GridIndex& neighbour) {
    // The same offset names different elements by parity: (1, 0) is element 1 from an even column
    // but element 0 from an odd one.
    return GridElementDictOf(cell).at(neighbour - cell);
}

engine::Vec3 GetWorldPositionByGridIndex(const GridIndex& g) {
    const float x = 2.0f * static_cast<float>(g.x) * kColumnStep;  // in float: 2 * x may pass the int range
    float z = (2.0f * static_cast<float>(g.y) * kCellHeight) * 0.5f;
    // Cell (1, 1) lies at x 1.5 and z 1.732 - 0.866 = 0.866.
    if (IsOddColumn(g)) z -= kOddColumnShift;
    return {x, 0.0f, z};
}

// Halfway values go to the even integer.
GridIndex GetGridIndexByWorldPosition(const engine::Vec3& position) {
    GridIndex g;
    // The column has to be known first, since its parity decides whether the half-cell shift is
    // added back to z before the row is rounded.
    g.x = engine::RoundHalfEven(position.x / 1.5f);
    const float z = IsOddColumn(g) ? position.z + kOddColumnShift : position.z;
    g.y = engine::RoundHalfEven(z / kCellHeight);
    return g;
}

}  // namespace game::board
