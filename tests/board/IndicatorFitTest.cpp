#include <gtest/gtest.h>

#include "IndicatorFixture.h"

namespace boardtest {
namespace {

using IndicatorFit = IndicatorFixture;
using game::board::PlaceableIndicator;

constexpr int F = 1, W = 2, C = 3, R = 4, Wa = 5;  // Farm, forest (Wood), City, Road, Water

TEST_F(IndicatorFit, FarmForestAndCityBordersNeverBlockATurn) {
    Surround({{0, F}, {1, W}, {2, C}, {3, 0}, {5, F}});
    HandTile(Kinds({1, 2, 3, 0, 0, 3}));
    for (const GridIndex& cell : {kCell, GridIndex{0, 1}, game::board::HexagonHelper::Neighbour(kCell, 4)}) {
        EXPECT_FALSE(Indicator(cell).IsIndicatorHasDisabled()) << cell.x << "," << cell.y;
    }
    TouchCell(kCell);
    EXPECT_EQ(Yaws(kCell), (std::vector<float>{0, 60, 120, 180, 240, 300}));
    EXPECT_EQ(Yaw(), 0.0f);
}

// What the neighbours show across elements 0..5 of the cell (-1: no tile),
// a tile in hand, and the yaws the cell then allows (none: disabled).
struct FitCase {
    const char* name;
    std::vector<std::pair<int, int>> sides;
    std::vector<int> tile;
    std::vector<float> yaws;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class IndicatorFitCases : public IndicatorFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(IndicatorFitCases, AllowsTheTurnsWhoseRoadsAndRiversRunOn) {
    const FitCase& c = GetParam();
    Surround(c.sides);
    HandTile(Kinds(c.tile));
    PlaceableIndicator& indicator = Indicator(kCell);
    EXPECT_EQ(indicator.IsIndicatorHasDisabled(), c.yaws.empty());
    indicator.CalculateRotationsForCurrentTile(this, &current());
    EXPECT_EQ(indicator.availableRotationsForCurrentTile, c.yaws);
    EXPECT_EQ(indicator.IsIndicatorHasDisabled(), c.yaws.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndicatorFitCases,
    ::testing::Values(
        // A road may face a free side, never a placed neighbour's other edge.
        FitCase{"RoadFacesOnlyFreeSides", {{0, F}, {1, F}, {2, W}}, {R, 0, 0, 0, 0, 0}, {-60, -120, -180}},
        FitCase{"RoadWithNoFreeSideFitsNowhere",
                {{0, F}, {1, F}, {2, W}, {3, C}, {4, 0}, {5, F}},
                {R, 0, 0, 0, 0, 0},
                {}},
        // A neighbour's road must be met by a road; each turn shifts the tile's edges one place back.
        FitCase{"StraightRoadMeetsAStraightRoad", {{0, R}, {3, R}}, {R, 0, 0, R, 0, 0}, {0, -180}},
        FitCase{"RoadBendMeetsTheRoadItCanReach", {{1, R}}, {0, 0, R, 0, 0, 0}, {-60}},
        FitCase{"TwoRoadsNoTurnCanServe", {{0, R}, {1, R}}, {R, 0, 0, R, 0, 0}, {}},
        FitCase{"RoadAndRiverNeedTheirOwnKind", {{0, R}, {2, Wa}}, {R, 0, Wa, 0, 0, 0}, {0}},
        FitCase{"RiverIsNotARoad", {{0, Wa}}, {R, Wa, 0, 0, 0, 0}, {-60}},
        FitCase{"PlainTileBesideAPlainBorderTakesAnyTurn", {{0, F}}, {F, 0, C, 0, 0, 0},
                {0, 60, 120, 180, 240, 300}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(IndicatorFit, RiverBesideATileWithoutWaterDisablesTheCellAndItCannotBePicked) {
    Surround({{4, Wa}});
    HandTile(Kinds({1, 1, 2, 2, 3, 3}));
    PlaceableIndicator& indicator = Indicator(kCell);
    EXPECT_TRUE(indicator.IsIndicatorHasDisabled());
    EXPECT_TRUE(indicator.availableRotationsForCurrentTile.empty());  // decided without turning
    ASSERT_TRUE(indicator.rewardedQuad);
    EXPECT_TRUE(indicator.rewardedQuad->ActiveSelf());
    EXPECT_FALSE(indicator.colliderObj->ActiveSelf());
    EXPECT_TRUE(indicator.disabledObj->ActiveSelf());
    EXPECT_FALSE(indicator.enabledObj->ActiveSelf());

    TouchCell(kCell);
    EXPECT_FALSE(current().gameObject().ActiveSelf());
    EXPECT_FALSE(ui().IsPlaceButtonShown());

    // The next tile has water: the same cell opens again.
    HandTile(Kinds({0, 0, 0, 0, 5, 0}));
    EXPECT_FALSE(indicator.IsIndicatorHasDisabled());
    EXPECT_TRUE(indicator.colliderObj->ActiveSelf());
    EXPECT_FALSE(indicator.disabledObj->ActiveSelf());
}

TEST_F(IndicatorFit, OfferedTileCopiesTheNeighboursAndFitsWithoutTurning) {
    Surround({{0, Wa}, {1, F}, {2, 0}, {3, R}});
    HandTile(Kinds({1, 1, 1, 1, 1, 1}));
    PlaceableIndicator& indicator = Indicator(kCell);
    ASSERT_TRUE(indicator.IsIndicatorHasDisabled());
    const TileComponentTypes offer = indicator.TileComponentTypes();
    EXPECT_EQ(offer[0], TileComponentType::Water);
    EXPECT_EQ(offer[1], TileComponentType::Farm);
    EXPECT_EQ(offer[2], TileComponentType::Empty);
    EXPECT_EQ(offer[3], TileComponentType::Road);

    TileComponentTypes hand = offer;
    hand[4] = hand[5] = TileComponentType::Empty;  // free sides: any kind would do
    HandTile(hand);
    EXPECT_FALSE(indicator.IsIndicatorHasDisabled());
    const std::vector<float>& yaws = indicator.availableRotationsForCurrentTile;
    ASSERT_FALSE(yaws.empty());
    EXPECT_EQ(yaws.front(), 0.0f);
}

TEST_F(IndicatorFit, LaterNeighboursNarrowAnExistingCell) {
    Show(kCell, 0, R);
    HandTile(Kinds({R, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Yaws(kCell), (std::vector<float>{0}));
    // A farm edge across from the road leaves a straight road no way through.
    Show(kCell, 3, F);
    HandTile(Kinds({R, 0, 0, R, 0, 0}));
    EXPECT_TRUE(Indicator(kCell).IsIndicatorHasDisabled());
}

TEST_F(IndicatorFit, IndicatorsComeAndGoWithTheRing) {
    const size_t before = board().IndicatorCount();
    Show(kCell, 0, F);  // a lone tile: six new free cells around it
    EXPECT_EQ(board().IndicatorCount(), before + 6);
    const GridIndex across = game::board::HexagonHelper::Neighbour(kCell, 0);
    EXPECT_EQ(board().IndicatorAt(across), nullptr);
    PutTile(kCell, Kinds({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board().IndicatorAt(kCell), nullptr);
    Frame();
    HandTile(Kinds({R, 0, 0, 0, 0, 0}));  // the destroyed indicator no longer listens
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(IndicatorFit, HelpersHideShowAndMakeIndicatorsThatKnowTheirCell) {
    Show(kCell, 0, F);
    const GridIndex ring = kCell;  // in the ring of the tile just put
    board().HidePlaceableIndicator(ring);
    EXPECT_FALSE(Indicator(ring).gameObject().ActiveSelf());
    board().ShowAllIndicators();
    EXPECT_TRUE(Indicator(ring).gameObject().ActiveSelf());

    // A lone free cell away from the board: made, in place, and fitted to it.
    const GridIndex far{6, 6};
    board().ShowPlaceableIndicator(far);
    game::board::PlaceableIndicator& made = Indicator(far);
    EXPECT_EQ(made.Cell(), far);
    EXPECT_NEAR(glm::distance(made.transform().Position(), game::board::GetWorldPositionByGridIndex(far)), 0.0f, 1e-5f);
    const size_t count = board().IndicatorCount();
    board().ShowPlaceableIndicator(far);  // shown again, not made twice
    EXPECT_EQ(board().IndicatorCount(), count);

    board().ShowPlaceableIndicator({0, 0});  // the start tile's cell
    EXPECT_EQ(board().IndicatorAt({0, 0}), nullptr);
    EXPECT_EQ(log.Warnings().size(), 1u);
    board().DestroyPlaceableIndicator(far);
    EXPECT_EQ(board().IndicatorAt(far), nullptr);
}

}  // namespace
}  // namespace boardtest
