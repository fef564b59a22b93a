/*
 * Checks the geometry of the hexagonal grid, from cell indices to world positions and back, and
 * from cells to their neighbours. Columns lie 1.5 apart along X and rows about 1.732 apart along
 * Z, with odd columns shifted by half a row, so the neighbour offsets depend on the parity of x.
 * The cases therefore mix even, odd and negative columns. The neighbour checks use the conversions
 * to measure real distances and bearings, and the last test ties the lookup tables to the same
 * element numbering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "board/HexagonHelper.h"

namespace {

using game::board::GetGridIndexByWorldPosition;
using game::board::GetWorldPositionByGridIndex;
using game::board::GridIndex;
using game::board::HexagonHelper;

TEST(HexGeometry, EveryCellCentreMapsBackToItsIndex) {
    for (int x = -300; x <= 300; ++x)
        for (int y = -300; y <= 300; ++y) {
            const GridIndex g{x, y};
            ASSERT_EQ(GetGridIndexByWorldPosition(GetWorldPositionByGridIndex(g)), g) << x << "," << y;
        }
}

TEST(HexGeometry, OddColumnsSitHalfACellSouth) {
    struct Case {
        GridIndex cell;
        engine::Vec3 centre;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 0}},
        {{1, 0}, {1.5f, 0, -0.8660254f}},
        {{0, 1}, {0, 0, 1.7320508f}},
        {{-1, 0}, {-1.5f, 0, -0.8660254f}},  // -1 is odd
        {{-2, 3}, {-3.0f, 0, 3 * 1.7320508f}},
    };
    for (const auto& c : cases) {
        const engine::Vec3 p = GetWorldPositionByGridIndex(c.cell);
        EXPECT_NEAR(p.x, c.centre.x, 1e-5f);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(p.z, c.centre.z, 1e-5f);
    }
    // The odd column's centre is at z -0.866, and element 0 adds 1.5 in x and 0.866 in z, which
    // lands on the centre of (0, 0).
    EXPECT_EQ(HexagonHelper::Neighbour({-1, 0}, 0), (GridIndex{0, 0}));
}

TEST(HexGeometry, HalfwayColumnsGoToTheEvenOne) {
    // 0.75 / 1.5 is exactly 0.5 and goes to 0, while 2.25 / 1.5 is 1.5 and goes to 2. Rounding
    // halves away from zero would give 1 for the first.
    EXPECT_EQ(GetGridIndexByWorldPosition({0.75f, 0, 0}).x, 0);
    EXPECT_EQ(GetGridIndexByWorldPosition({2.25f, 0, 0}).x, 2);
    EXPECT_EQ(GetGridIndexByWorldPosition({0.0f, 5.0f, 1.7320508f}), (GridIndex{0, 1}));  // height is ignored
}

TEST(HexGeometry, NeighboursAreSymmetricForBothParities) {
    const GridIndex cells[] = {{0, 0}, {1, 0}, {-1, 0}, {-1, -1}, {2, -5}, {7, 3}, {-300, 300}, {301, -300}};
    for (const GridIndex& a : cells)
        for (int i = 0; i < 6; ++i) {
            const GridIndex b = HexagonHelper::Neighbour(a, i);
            EXPECT_EQ(HexagonHelper::ElementFacing(a, b), i);
            EXPECT_EQ(HexagonHelper::ElementFacing(b, a), HexagonHelper::OppositeElement(i)) << a.x << "," << a.y << " e" << i;
            EXPECT_EQ(HexagonHelper::Neighbour(b, HexagonHelper::OppositeElement(i)), a);
        }
}

TEST(HexGeometry, NeighbourCentresLieOneCellAwayAtTheirBearings) {
    const float bearings[6] = {60, 120, 180, 240, 300, 0};
    for (const GridIndex& cell : {GridIndex{0, 0}, GridIndex{1, 0}, GridIndex{-3, 2}}) {
        const engine::Vec3 c = GetWorldPositionByGridIndex(cell);
        for (int i = 0; i < 6; ++i) {
            const engine::Vec3 d = GetWorldPositionByGridIndex(HexagonHelper::Neighbour(cell, i)) - c;
            EXPECT_NEAR(std::hypot(d.x, d.z), 1.7320508f, 1e-4f);
            float bearing = std::atan2(d.x, d.z) * 57.2957795f;  // from +Z towards +X
            // Bearings past 180 come back negative, so -120 becomes 240. The -0.5 margin keeps a
            // tiny negative rounding error at bearing 0 from turning into almost 360.
            if (bearing < -0.5f) bearing += 360.0f;
            EXPECT_NEAR(bearing, bearings[i], 1e-3f) << "element " << i;
        }
    }
}

TEST(HexGeometry, TablesAreInversesAndInElementOrder) {
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(HexagonHelper::EvenGridElementDict().at(HexagonHelper::EvenNeighbours()[i]), i);
        EXPECT_EQ(HexagonHelper::OddGridElementDict().at(HexagonHelper::OddNeighbours()[i]), i);
        EXPECT_EQ(HexagonHelper::EvenElementGridDict().at(i), HexagonHelper::EvenNeighbours()[i]);
        EXPECT_EQ(HexagonHelper::OddElementGridDict().at(i), HexagonHelper::OddNeighbours()[i]);
    }
    // Two columns away is no neighbour, so the offset has no table entry and the lookup throws.
    EXPECT_THROW(HexagonHelper::ElementFacing({0, 0}, {2, 0}), std::out_of_range);
}

}  // namespace
