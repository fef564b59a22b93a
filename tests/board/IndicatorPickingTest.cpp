#include <gtest/gtest.h>

#include <vector>

#include "IndicatorFixture.h"
#include "board/CameraController.h"

namespace boardtest {
namespace {

using IndicatorPicking = IndicatorFixture;

constexpr int R = 4;

TEST_F(IndicatorPicking, HoldingTheSameCellNeitherTurnsNorShowsTheButtonAgain) {
    TouchCell({0, 1});
    ASSERT_TRUE(ui().IsPlaceButtonShown());
    ui().HidePlaceButton();
    const engine::Vec2 at = ScreenPointOf({0, 1});
    input().OnStartTouch.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
    RunFor(0.5f);  // the finger stays down on the same cell, then lifts: no tap
    input().OnEndTouch.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
    EXPECT_FALSE(ui().IsPlaceButtonShown());
    EXPECT_EQ(Yaw(), 0.0f);
    EXPECT_TRUE(board().HasLastIndicatorPosition);
}

// Real fingers through the engine: which touches choose a cell, and which
// only move the view. The tile in hand starts on cell (0, 1).
struct ReleaseCase {
    const char* what;
    std::vector<engine::TouchRecord> records;  // one frame each; positions relative to cell (1, 0)
    bool choosesCell;                          // else the tile in hand stays as it was
};

TEST_F(IndicatorPicking, OnlyATouchThatStaysATapOrLiftsWhereItBeganChoosesACell) {
    using engine::FingerPhase;
    const std::vector<ReleaseCase> cases = {
        {"press and release in one frame", {{0, FingerPhase::Began, {0, 0}}, {0, FingerPhase::Ended, {0, 0}}}, true},
        {"long press lifted where it began",
         {{0, FingerPhase::Began, {0, 0}}, {0, FingerPhase::Stationary, {0, 0}}, {0, FingerPhase::Stationary, {0, 0}},
          {0, FingerPhase::Stationary, {0, 0}}, {0, FingerPhase::Ended, {0, 0}}},
         true},
        {"drag that starts on the cell pans",
         {{0, FingerPhase::Began, {0, 0}}, {0, FingerPhase::Moved, {30, 0}}, {0, FingerPhase::Moved, {60, 0}},
          {0, FingerPhase::Moved, {0, 0}}, {0, FingerPhase::Ended, {0, 0}}},
         false},
        {"pinch that starts on the cell",
         {{0, FingerPhase::Began, {0, 0}}, {1, FingerPhase::Began, {-150, 0}}, {1, FingerPhase::Moved, {-200, 0}},
          {1, FingerPhase::Ended, {-200, 0}}, {0, FingerPhase::Ended, {0, 0}}},
         false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        TouchCell({0, 1});
        RunFor(0.3f);
        const engine::Vec3 before = current().transform().Position();
        const float yaw = Yaw();
        const engine::Vec2 at = ScreenPointOf({1, 0});
        for (const engine::TouchRecord& r : c.records) {
            if (r.phase != engine::FingerPhase::Stationary) engine.Input().Submit({r.finger, r.phase, at + r.position});
            RunFor(0.1f);
        }
        RunFor(0.3f);
        const bool moved = game::board::GetGridIndexByWorldPosition(current().transform().Position()) == GridIndex{1, 0};
        EXPECT_EQ(moved, c.choosesCell);
        if (!c.choosesCell) {
            EXPECT_EQ(current().transform().Position(), before);
            EXPECT_EQ(Yaw(), yaw);
        }
    }
}

TEST_F(IndicatorPicking, TheTapThatPicksDoesNotTurnTheNextOneDoes) {
    TouchCell({0, 1});
    RunFor(0.25f);
    EXPECT_EQ(Yaw(), 0.0f);
    TurnOnce();
    EXPECT_EQ(Yaw(), 60.0f);
    TouchCell({-1, 0});  // a new cell: again the picking tap leaves the yaw alone
    RunFor(0.25f);
    EXPECT_EQ(Yaw(), 60.0f);
    TurnOnce();
    EXPECT_EQ(Yaw(), 120.0f);
}

TEST_F(IndicatorPicking, TileAtYaw300IsSnappedOnRoadCellsAndKeptOnPlainOnes) {
    // Two free cells, each with a road coming in across its element 0.
    const GridIndex otherRoadCell{0, -2};
    Show(kCell, 0, R);
    Show(otherRoadCell, 0, R);
    HandTile(Kinds({R, R, 0, 0, 0, 0}));

    TouchCell(kCell);
    EXPECT_EQ(Yaws(kCell), (std::vector<float>{0, -60}));
    EXPECT_EQ(Yaw(), 0.0f);
    TurnOnce();
    EXPECT_EQ(Yaw(), 300.0f);  // one counter-clockwise step

    // -60 is allowed there too, but the list stores it as -60, not 300.
    TouchCell(otherRoadCell);
    EXPECT_EQ(Yaws(otherRoadCell), (std::vector<float>{0, -60}));
    EXPECT_EQ(Yaw(), 0.0f);
    EXPECT_EQ(current().ComponentAt(0)->GetTileComponentType(), TileComponentType::Road);
    TouchCell(kCell);  // a tile at 0 keeps it where 0 is allowed
    EXPECT_EQ(Yaw(), 0.0f);

    // Plain tile on a plain cell keeps 300.
    HandTile(Kinds({1, 2, 3, 1, 2, 3}));
    TouchCell({0, 1});
    for (int i = 0; i < 5; ++i) TurnOnce();
    ASSERT_EQ(Yaw(), 300.0f);
    TouchCell({-1, 0});
    EXPECT_EQ(Yaw(), 300.0f);
}

TEST_F(IndicatorPicking, EveryTurnAfterASnapReachesAnotherAllowedYaw) {
    // Roads across 0 and 3: a straight road fits at 0 and -180 only.
    Show(kCell, 0, R);
    Show(kCell, 3, R);
    HandTile(Kinds({0, R, 0, 0, R, 0}));  // fits at -60 and -240
    TouchCell(kCell);
    ASSERT_EQ(Yaws(kCell), (std::vector<float>{-60, -240}));
    EXPECT_EQ(Yaw(), 300.0f);  // snapped to the first
    TurnOnce();
    EXPECT_EQ(Yaw(), 120.0f);
    TurnOnce();
    EXPECT_EQ(Yaw(), 300.0f);
    PressPlace();
    Tile* placed = board().TileAt(kCell);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->ElementIndexAndNeighbourType.size(), 2u);  // both roads joined
}

TEST_F(IndicatorPicking, TapsDuringATurnAreDroppedAndTheTurnEndsOnAnAllowedYaw) {
    Show(kCell, 0, R);
    Show(kCell, 3, R);
    HandTile(Kinds({R, 0, 0, R, 0, 0}));
    TouchCell(kCell);
    Tap();
    for (int i = 0; i < 5; ++i) {
        Tap();
        PressPlace();
        Frame();
    }
    RunFor(0.25f);
    EXPECT_EQ(board().TileAt(kCell), nullptr);
    EXPECT_EQ(Yaw(), 180.0f);
}

TEST_F(IndicatorPicking, PlacementDustRisesOnTheEdgesThatMeetANeighbour) {
    Show(kCell, 0, 0);
    Show(kCell, 3, 0);
    HandTile(Kinds({1, 1, 1, 1, 1, 1}));
    TouchCell(kCell);
    PressPlace();
    game::board::PlaceParticleConfigurator* dust = board().tilePlacementFx.Get();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->IsPlaying());
    const bool expected[6] = {true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(dust->particleWalls[i]);
        EXPECT_EQ(dust->particleWalls[i]->ActiveSelf(), expected[i]) << "edge " << i;
    }
    const engine::Vec3 at = dust->transform().Position();
    EXPECT_EQ(game::board::GetGridIndexByWorldPosition(at), kCell);
}

TEST_F(IndicatorPicking, CameraBoundsGrowAroundPlacedTilesAndNeverShrink) {
    auto* camera = brenvo_core::Singleton::Get<game::CameraController>();
    ASSERT_NE(camera, nullptr);
    board().SetCameraBounds({2.0f, 0.0f, 8.0f});
    EXPECT_GE(camera->PositiveZBound, 4.0f);
    EXPECT_LE(camera->NegativeZBound, -18.0f);
    EXPECT_GE(camera->PositiveXBound, 5.0f);
    EXPECT_LE(camera->NegativeXBound, -1.0f);

    const float bounds[4] = {camera->NegativeXBound, camera->PositiveXBound, camera->NegativeZBound,
                             camera->PositiveZBound};
    TouchCell({0, 1});
    PressPlace();  // a tile inside the bounds leaves them as they are
    EXPECT_EQ(camera->NegativeXBound, bounds[0]);
    EXPECT_EQ(camera->PositiveXBound, bounds[1]);
    EXPECT_EQ(camera->NegativeZBound, bounds[2]);
    EXPECT_EQ(camera->PositiveZBound, bounds[3]);

    board().SetCameraBounds({-9.0f, 0.0f, -20.0f});
    EXPECT_EQ(camera->NegativeXBound, -12.0f);
    EXPECT_EQ(camera->NegativeZBound, -30.0f);
    EXPECT_EQ(camera->PositiveZBound, bounds[3]);
}

}  // namespace
}  // namespace boardtest
