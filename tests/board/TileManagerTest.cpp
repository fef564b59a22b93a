/*
 * Drives tile placement on the board through the shared fixture, in the order a player would: a
 * touch picks a cell for the tile in hand, taps turn it, and the place button commits it and hands
 * out the next tile. Between these steps the tests run frames or seconds, because turns, colour
 * flashes, the end panel and object destruction take effect over time. They then read the shared
 * board state: placed tiles, free-cell indicators, queue, element links and highlights. Later
 * tests carry that state through a save and a scene reload, and compare loaded tiles that join
 * quietly with ones that join while something is lit.
 */
#include <gtest/gtest.h>

#include "board/ObjectHighlighter.h"
#include "BoardFixture.h"
#include "board/GameManager.h"

namespace boardtest {
namespace {

using Placement = BoardFixture;

// (1, 1) is odd: its element 4 faces (0, 1), whose element 1 faces back;
// its element 3 faces the empty start tile.
const GridIndex kNorth{0, 1};
const GridIndex kNorthEast{1, 1};

// The tile in hand is a copy of the queue's head, which stays in the queue until the placement.
// That is why 50 tiles are queued while one is already in hand.
TEST_F(Placement, NewGameStartsWithTheEmptyStartTileAndAHiddenTileInHand) {
    Tile* start = board().TileAt({0, 0});
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->ComponentTypes(), Kinds({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board().PlacedTileCount(), 1u);
    EXPECT_EQ(board().IndicatorCount(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(board().IndicatorAt(game::board::HexagonHelper::Neighbour({0, 0}, i)), nullptr) << i;

    auto& queue = board().TileOrderHolder()->OrderedTiles;
    ASSERT_EQ(queue.size(), 50u);
    // The first ten tiles must carry neither road nor water.
    for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(queue[i]->HasRoad() || queue[i]->HasWater()) << "queue tile " << i;

    ASSERT_NE(board().CurrentTile(), nullptr);
    EXPECT_FALSE(current().gameObject().ActiveSelf());
    EXPECT_EQ(current().ComponentTypes(), queue[0]->ComponentTypes());
    EXPECT_FALSE(ui().IsPlaceButtonShown());
}

TEST_F(Placement, PickingACellMovesTheTileThereWithoutTurningIt) {
    TouchCell(kNorth);
    EXPECT_TRUE(current().gameObject().ActiveSelf());
    EXPECT_EQ(game::board::GetGridIndexByWorldPosition(current().transform().Position()), kNorth);
    EXPECT_TRUE(ui().IsPlaceButtonShown());
    EXPECT_TRUE(board().hexHolo->ActiveSelf());
    // Half a second is longer than a turn takes, so a turn wrongly started by the picking touch
    // would have ended and would read 60 here.
    RunFor(0.5f);
    EXPECT_EQ(game::board::ReadYaw(current().transform()), 0.0f);  // the picking tap did not turn it
}

TEST_F(Placement, PlacingOnAFreeCellRecordsItAndHandsOutTheNextTile) {
    Tile& hand = HandTile(Kinds({1, 2, 3, 0, 1, 2}));
    // The pointer is kept because current() refers to the next tile as soon as this one is placed.
    Tile* handPtr = &hand;
    TouchCell(kNorth);
    PressPlace();
    EXPECT_EQ(board().TileAt(kNorth), handPtr);
    EXPECT_EQ(handPtr->PlaceX(), 0);
    EXPECT_EQ(handPtr->PlaceY(), 1);
    EXPECT_TRUE(handPtr->ElementIndexAndNeighbourType.empty());  // only empty edges around
    EXPECT_EQ(board().IndicatorAt(kNorth), nullptr);
    // Two adjacent tiles have 6 + 6 neighbours. Taking away each other (2) and counting the two
    // shared cells once (2 less) leaves 8.
    EXPECT_EQ(board().IndicatorCount(), 8u);  // the ring around two tiles
    EXPECT_EQ(board().TileOrderHolder()->OrderedTiles.size(), 50u);  // 51 after HandTile, one used
    ASSERT_NE(board().CurrentTile(), nullptr);
    EXPECT_NE(board().CurrentTile(), handPtr);
    EXPECT_FALSE(current().gameObject().ActiveSelf());
    EXPECT_FALSE(ui().IsPlaceButtonShown());

    const game::PlacedTileData saved = handPtr->PlacedRecord();
    // For an unturned tile the saved types are in the same order as the kinds it was made with; a
    // turned tile is saved by where its elements ended up, as the turning test shows.
    EXPECT_EQ(saved.tileElementIndexList, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(saved.tileElementTypeList, (std::vector<std::int32_t>{1, 2, 3, 0, 1, 2}));
    EXPECT_EQ(saved.tileXGrid, 0);
    EXPECT_EQ(saved.tileYGrid, 1);
}

TEST_F(Placement, TheTileCounterFollowsTheQueue) {
    ASSERT_TRUE(ui().tileCountText);
    EXPECT_EQ(ui().tileCountText->text, "50");
    TouchCell(kNorth);
    PressPlace();
    EXPECT_EQ(board().TileOrderHolder()->OrderedTiles.size(), 49u);
    EXPECT_EQ(ui().tileCountText->text, "49");
}

// With one tile left in the queue, placing its copy empties the queue, so no new tile comes to
// hand and the game ends.
TEST_F(Placement, PlacingTheLastQueueTileOpensTheGameEndPanel) {
    auto& queue = board().TileOrderHolder()->OrderedTiles;
    while (queue.size() > 1) {  // keep only the head, of which the tile in hand is a copy
        // The object is destroyed before its entry is popped, since the entry is what leads to it.
        // The frame run after the loop lets the destruction finish before play goes on.
        engine::Destroy(queue.back()->gameObject());
        queue.pop_back();
    }
    Frame();
    ASSERT_TRUE(ui().gameEndUI);
    EXPECT_FALSE(ui().gameEndUI->ActiveSelf());
    TouchCell(kNorth);
    PressPlace();
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_EQ(board().CurrentTile(), nullptr);
    EXPECT_FALSE(ui().gameEndUI->ActiveSelf()) << "the last score label shows first";
    // The extra 0.1 s carries the clock past the delay, so the check does not depend on the exact
    // frame in which the panel opens.
    RunFor(game::UIManager::GameEndPanelDelaySeconds + 0.1f);
    EXPECT_TRUE(ui().gameEndUI->ActiveSelf());
    TouchCell(kNorthEast);  // nothing in hand: nothing happens
    PressPlace();
    EXPECT_EQ(board().PlacedTileCount(), 2u);
}

TEST_F(Placement, MatchingEdgesLightUpWhileHoveringAndJoinOncePlaced) {
    // Forest on element 1 of the north tile faces (1, 1).
    Tile& north = PutTile(kNorth, Kinds({0, 2, 0, 0, 0, 0}));
    // Element 4 is forest and faces north's forest on element 1. Element 3 is empty and faces the
    // empty start tile, so exactly one pair can match.
    Tile& hand = HandTile(Kinds({0, 0, 0, 0, 2, 1}));
    TileComponent* theirs = north.ComponentAt(1);
    TileComponent* mine = hand.ComponentAt(4);

    TouchCell(kNorthEast);
    // The map is keyed by this tile's own element index and holds the neighbour's component that
    // faces it: 4 leads to north's element 1.
    ASSERT_EQ(hand.ElementIndexAndNeighbourType.size(), 1u);
    EXPECT_EQ(hand.ElementIndexAndNeighbourType.at(4).Get(), theirs);
    EXPECT_TRUE(mine->IsHighlighted());
    EXPECT_TRUE(theirs->IsHighlighted());
    EXPECT_FALSE(hand.ComponentAt(3)->IsHighlighted());  // empty meets empty: no match

    PressPlace();
    EXPECT_EQ(hand.ElementIndexAndNeighbourType.size(), 1u);  // kept once placed
    EXPECT_FALSE(mine->IsHighlighted());
    EXPECT_FALSE(theirs->IsHighlighted());
    // Joined: lighting one lights the other.
    theirs->EnableHighlightComponent(this, {});
    EXPECT_TRUE(mine->IsHighlighted());
    // Switching off through the other side shows that the link works both ways, whichever element
    // the call enters by.
    mine->DisableHighlightComponent(this, {});
    EXPECT_FALSE(theirs->IsHighlighted());
}

TEST_F(Placement, MovingToAnotherCellForgetsTheOldMatches) {
    Tile& north = PutTile(kNorth, Kinds({0, 2, 0, 0, 0, 0}));
    Tile& hand = HandTile(Kinds({0, 0, 0, 0, 2, 1}));
    TouchCell(kNorthEast);
    ASSERT_EQ(hand.ElementIndexAndNeighbourType.size(), 1u);
    // This cell touches the start tile but not north, so no match can replace the old one. The
    // link and both highlights must go, or north would stay lit for a tile that has left.
    TouchCell({-1, 0});
    EXPECT_TRUE(hand.ElementIndexAndNeighbourType.empty());
    EXPECT_FALSE(north.ComponentAt(1)->IsHighlighted());
    EXPECT_FALSE(hand.ComponentAt(4)->IsHighlighted());
}

TEST_F(Placement, TapTurnsToTheNextYawAndReKeysWhenTheTurnEnds) {
    Tile& north = PutTile(kNorth, Kinds({0, 2, 0, 0, 0, 0}));
    // Forest on element 3: one clockwise step brings it to element 4, facing north's forest.
    Tile& hand = HandTile(Kinds({0, 0, 0, 2, 0, 0}));
    TouchCell(kNorthEast);
    EXPECT_TRUE(hand.ElementIndexAndNeighbourType.empty());

    Tap();
    EXPECT_TRUE(board().IsRotating());
    Tap();  // quick taps during the turn do nothing
    Frame();
    Tap();
    // A quarter of a second outlasts one turn. Only the first tap counts, so the yaw is 60; had
    // the two extra taps been queued up, it would go on towards 180.
    RunFor(0.25f);
    EXPECT_FALSE(board().IsRotating());
    EXPECT_EQ(game::board::ReadYaw(hand.transform()), 60.0f);
    // The queue's head turns along with its copy in hand, so the two keep the same yaw.
    EXPECT_EQ(game::board::ReadYaw(board().TileOrderHolder()->OrderedTiles[0]->transform()), 60.0f);
    EXPECT_EQ(hand.ComponentAt(4)->GetTileComponentType(), TileComponentType::Forest);
    ASSERT_EQ(hand.ElementIndexAndNeighbourType.size(), 1u);
    EXPECT_EQ(hand.ElementIndexAndNeighbourType.at(4).Get(), north.ComponentAt(1));
    EXPECT_TRUE(north.ComponentAt(1)->IsHighlighted());

    Tap();
    RunFor(0.25f);
    EXPECT_EQ(game::board::ReadYaw(hand.transform()), 120.0f);
    // The second step moves the forest from element 4 to element 5, which no longer faces north.
    // The link must be dropped and north's light put out.
    EXPECT_TRUE(hand.ElementIndexAndNeighbourType.empty());
    EXPECT_FALSE(north.ComponentAt(1)->IsHighlighted());

    PressPlace();
    EXPECT_EQ(hand.PlacedRecord().tileAngle, 120.0f);
    // Types are saved by the position they face after the turn: the forest made on element 3 is
    // stored at index 5 after two steps of 60 degrees.
    EXPECT_EQ(hand.PlacedRecord().tileElementTypeList, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 2}));
}

// A placement in mid-turn would record a yaw and element positions that are not final, so the
// press is refused with a green flash. The tile stays on its cell, and the same press works once
// the turn is over.
TEST_F(Placement, PressDuringATurnFlashesGreenAndPlacesNothing) {
    TouchCell(kNorth);
    Tap();
    PressPlace();
    EXPECT_TRUE(ui().IsGreenImageOpen());
    EXPECT_EQ(board().TileAt(kNorth), nullptr);
    EXPECT_EQ(board().PlacedTileCount(), 1u);
    RunFor(0.25f);
    PressPlace();
    EXPECT_NE(board().TileAt(kNorth), nullptr);
}

// Hiding the tile must not clear the turning state, or the press would place it half turned. The
// turn still ends at exactly 60, so hiding and showing neither loses it nor starts it again.
TEST_F(Placement, TurnHiddenAndShownAgainStillBlocksPlacingUntilItEnds) {
    TouchCell(kNorth);
    Tile& hand = current();
    Tap();
    board().HideCurrentTile();  // a camera slide starts and ends during the turn
    board().ShowCurrentTile();
    PressPlace();
    EXPECT_TRUE(ui().IsGreenImageOpen());
    EXPECT_EQ(board().TileAt(kNorth), nullptr);
    RunFor(0.25f);
    PressPlace();
    ASSERT_EQ(board().TileAt(kNorth), &hand);
    EXPECT_EQ(hand.PlacedRecord().tileAngle, 60.0f);
}

TEST_F(Placement, OccupiedCellFlashesRedAndKeepsTheTileInHand) {
    TouchCell(kNorth);
    Tile* hand = board().CurrentTile();
    PutTile(kNorth, Kinds({1, 1, 1, 1, 1, 1}));  // taken under the hovering tile
    // The queue is measured after the blocking tile is put down, so the later comparison shows the
    // effect of the refused press alone.
    const size_t queued = board().TileOrderHolder()->OrderedTiles.size();
    PressPlace();
    EXPECT_TRUE(ui().IsRedImageOpen());
    EXPECT_EQ(board().CurrentTile(), hand);
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_EQ(board().TileOrderHolder()->OrderedTiles.size(), queued);
    RunFor(1.1f);
    EXPECT_FALSE(ui().IsRedImageOpen());
}

// After the first press the next tile is in hand but hidden, with no cell picked. The second press
// must be ignored: acting on it would use up another queue tile, or flash red because the cell has
// just been taken.
TEST_F(Placement, DoublePressInOneFramePlacesOnce) {
    TouchCell(kNorth);
    PressPlace();
    PressPlace();
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_EQ(board().TileOrderHolder()->OrderedTiles.size(), 49u);
    EXPECT_FALSE(ui().IsRedImageOpen());
    EXPECT_FALSE(current().gameObject().ActiveSelf());
}

// Unlike a press by the player, loading onto a taken cell gives no red flash and logs no error;
// the tile placed first keeps the cell.
TEST_F(Placement, LoadedTileOnATakenCellIsDroppedSilently) {
    Tile& first = PutTile(kNorth, Kinds({1, 1, 1, 1, 1, 1}));
    Tile& second = board().CreateTile(game::board::GetWorldPositionByGridIndex(kNorth), Kinds({2, 2, 2, 2, 2, 2}));
    board().PlaceLoadedTile(second);
    EXPECT_EQ(board().TileAt(kNorth), &first);
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_FALSE(ui().IsRedImageOpen());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Placement, OfferedTileGoesOnItsIndicatorsCellAndTheHandTileHides) {
    PutTile(kNorth, Kinds({0, 3, 0, 0, 0, 0}));
    TouchCell(kNorthEast);
    auto* indicator = board().IndicatorAt(kNorthEast);
    ASSERT_NE(indicator, nullptr);
    // The offered tile is made away from its target on purpose: its final cell must come from the
    // indicator, not from where it stood.
    Tile& offered = board().CreateTile(engine::Vec3(9.0f, 0, 9.0f), Kinds({0, 0, 0, 0, 3, 0}));
    board().PlaceTile(*indicator, offered);
    EXPECT_EQ(board().TileAt(kNorthEast), &offered);
    EXPECT_EQ(game::board::GetGridIndexByWorldPosition(offered.transform().Position()), kNorthEast);
    EXPECT_EQ(offered.ElementIndexAndNeighbourType.size(), 1u);
    EXPECT_EQ(board().IndicatorAt(kNorthEast), nullptr);
    EXPECT_FALSE(current().gameObject().ActiveSelf());
    EXPECT_FALSE(ui().IsPlaceButtonShown());

    Frame();  // the destroyed indicator is gone at the end of the frame
    Tile& again = board().CreateTile(engine::Vec3(0.0f), Kinds({0, 0, 0, 0, 0, 0}));
    game::board::PlaceableIndicator* stale = board().IndicatorAt({2, 1});
    ASSERT_NE(stale, nullptr);
    board().PlaceLoadedTile(board().CreateTile(game::board::GetWorldPositionByGridIndex({2, 1}), Kinds({0, 0, 0, 0, 0, 0})));
    // No frame may run between the loaded tile taking the cell and this call. The indicator is
    // destroyed only at the end of the frame, so the pointer can still be used here though its
    // cell is no longer free.
    board().PlaceTile(*stale, again);  // its cell was taken meanwhile
    EXPECT_TRUE(ui().IsRedImageOpen());
}

TEST_F(Placement, FocusLossSavesTheBoardAndTheQueue) {
    TouchCell(kNorth);
    Tap();
    RunFor(0.25f);
    PressPlace();
    // Losing focus is what triggers the save. The records follow the order of placement, so the
    // start tile comes first and the turned tile second.
    engine.SetFocus(false);
    auto* manager = brenvo_core::Singleton::Get<game::GameManager>();
    ASSERT_NE(manager, nullptr);
    const game::ActiveSaveData& save = manager->ActiveSaveData();
    ASSERT_EQ(save.placedTileDataList.size(), 2u);
    EXPECT_EQ(save.placedTileDataList[0].tileXGrid, 0);
    EXPECT_EQ(save.placedTileDataList[0].tileYGrid, 0);
    EXPECT_EQ(save.placedTileDataList[1].tileYGrid, 1);
    EXPECT_EQ(save.placedTileDataList[1].tileAngle, 60.0f);
    EXPECT_EQ(save.orderedTileDataList.size(), 49u);
    EXPECT_TRUE(save.isTutorialComplete);
    EXPECT_TRUE(save.questDataList.empty());
    // A separate save manager reads the data back, which shows that it reached the disk and not
    // just the game manager's memory.
    const auto onDisk = game::LocalDiskSaveManager().Load();
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->placedTileDataList.size(), 2u);
    EXPECT_EQ(onDisk->orderedTileDataList.size(), 49u);
}

TEST_F(Placement, SavedBoardComesBackAtTheNextStart) {
    PutTile(kNorth, Kinds({0, 2, 0, 0, 0, 0}));
    // One clockwise step moves element 3 to 4 and element 5 to 0, so {0, 0, 0, 2, 0, 1} becomes
    // {1, 0, 0, 0, 2, 0}, the kinds expected after the reload.
    HandTile(Kinds({0, 0, 0, 2, 0, 1}));
    TouchCell(kNorthEast);
    Tap();
    RunFor(0.25f);
    PressPlace();  // turned to 60: the forest now faces north's forest
    ASSERT_EQ(board().TileAt(kNorthEast)->ElementIndexAndNeighbourType.size(), 1u);
    // The kinds are copied out as plain numbers because the queue tiles do not outlive the scene
    // change.
    std::vector<std::vector<int>> queued;
    for (auto& tile : board().TileOrderHolder()->OrderedTiles) {
        std::vector<int> kinds;
        for (auto kind : tile->ComponentTypes()) kinds.push_back(static_cast<int>(kind));
        queued.push_back(kinds);
    }
    engine.SetFocus(false);

    const engine::Ref<TileManager> before(&board());
    engine.Scenes().LoadScene(content::kLoadingScene);  // as a restart does
    // The wait ends when the old manager is gone, a new one exists and its tiles are loaded, or
    // after 600 frames. The order of the conditions matters: board() is asked for its tiles only
    // once a new manager has been found.
    for (int i = 0; i < 600 && (before || !engine::FindObjectOfType<TileManager>() || board().PlacedTileCount() == 0); ++i)
        Frame();
    ASSERT_FALSE(before);

    EXPECT_EQ(board().PlacedTileCount(), 3u);
    Tile* restored = board().TileAt(kNorthEast);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->ComponentTypes(), Kinds({1, 0, 0, 0, 2, 0}));
    // The yaw read back from the rotation may carry rounding, hence the tolerance; the recorded
    // angle must be exact, or it could drift with each save and load.
    EXPECT_NEAR(restored->transform().EulerAngles().y, 60.0f, 1e-3f);
    EXPECT_EQ(restored->PlacedRecord().tileAngle, 60.0f);  // the next save keeps the turn
    EXPECT_EQ(restored->ElementIndexAndNeighbourType.size(), 1u);  // joined again, silently
    EXPECT_EQ(board().IndicatorAt(kNorthEast), nullptr);
    // Three tiles that all touch each other have 18 sides, 6 of them facing inwards. The 12 outer
    // sides meet 9 cells, as three of these cells touch two tiles.
    EXPECT_EQ(board().IndicatorCount(), 9u);

    auto& queue = board().TileOrderHolder()->OrderedTiles;
    ASSERT_EQ(queue.size(), queued.size());
    for (size_t i = 0; i < queue.size(); ++i) {
        std::vector<int> kinds;
        for (auto kind : queue[i]->ComponentTypes()) kinds.push_back(static_cast<int>(kind));
        EXPECT_EQ(kinds, queued[i]) << "queue tile " << i;
    }
    ASSERT_NE(board().CurrentTile(), nullptr);
    EXPECT_EQ(current().ComponentTypes(), queue[0]->ComponentTypes());
}

}  // namespace
// Restored tiles join their areas without the light waves when nothing is
// lit: they must end dark and linked just as with the waves.
TEST_F(Placement, RestoredTilesJoinTheirAreasDarkAndLinked) {
    // Two separate groups of five linked cells. They do not touch, so light in one cannot reach
    // the other.
    const std::vector<GridIndex> dark = {{0, 1}, {0, 2}, {1, 1}, {1, 2}, {0, 3}};
    const std::vector<GridIndex> lit = {{0, -4}, {0, -5}, {1, -4}, {1, -5}, {0, -6}};
    // Tiles go down one at a time, so each later one joins an area that the earlier ones have
    // already formed.
    auto place = [&](const std::vector<GridIndex>& cells) {
        std::vector<Tile*> tiles;
        for (const GridIndex& cell : cells) {
            tiles.push_back(&board().CreateTile(game::board::GetWorldPositionByGridIndex(cell), Kinds({1, 1, 1, 1, 1, 1})));
            board().PlaceLoadedTile(*tiles.back());
        }
        return tiles;
    };
    // Counts an element's own lit flag and also each of its enabled highlighters, so a light left
    // on in either place shows up. One lit element can therefore add more than 1.
    auto litElements = [](const std::vector<Tile*>& tiles) {
        int count = 0;
        for (Tile* tile : tiles)
            for (int e = 0; e < 6; ++e)
                if (TileComponent* c = tile->ComponentAt(e)) {
                    count += c->IsHighlighted() ? 1 : 0;
                    for (auto& h : c->ObjectHighlighters)
                        if (h && h->IsHighlightEnabled()) ++count;
                }
        return count;
    };
    // This group must be placed before the beacon is lit, since it is the one that joins while
    // nothing on the board is lit.
    const std::vector<Tile*> quiet = place(dark);
    // A lit forest far away makes the next tiles take the full waves.
    Tile& beacon = board().CreateTile(game::board::GetWorldPositionByGridIndex({6, 6}), Kinds({2, 2, 2, 2, 2, 2}));
    board().PlaceLoadedTile(beacon);
    beacon.ComponentAt(0)->EnableHighlightComponent(this, {});
    const std::vector<Tile*> waved = place(lit);
    // The beacon goes dark before the counts, and neither count includes it, so any light found
    // belongs to the groups themselves.
    beacon.ComponentAt(0)->DisableHighlightComponent(this, {});

    EXPECT_EQ(litElements(quiet), 0);
    EXPECT_EQ(litElements(waved), 0);
    // Both areas are joined: lighting one element lights every farm element of its area only.
    quiet[0]->ComponentAt(0)->EnableHighlightComponent(this, {});
    waved[0]->ComponentAt(0)->EnableHighlightComponent(this, {});
    EXPECT_EQ(litElements(quiet), litElements(waved));
    int quietLit = 0;
    for (Tile* tile : quiet)
        for (int e = 0; e < 6; ++e) quietLit += tile->ComponentAt(e)->IsHighlighted() ? 1 : 0;
    // Only the elements' own flags are counted here, which gives an exact figure: 5 tiles with 6
    // farm elements each make 30. A missing link would leave some of them dark.
    EXPECT_EQ(quietLit, 6 * static_cast<int>(quiet.size()));
    quiet[0]->ComponentAt(0)->DisableHighlightComponent(this, {});
    waved[0]->ComponentAt(0)->DisableHighlightComponent(this, {});
    // Switching off the one element that was lit in each group must darken the whole area,
    // highlighters included.
    EXPECT_EQ(litElements(quiet) + litElements(waved), 0);
}

}  // namespace boardtest
