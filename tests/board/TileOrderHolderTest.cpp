/*
 * Plays on the fixture's board and checks the queue of waiting tiles: a placement takes out the
 * head, moves the others one slot forward and leaves a tile in hand with the new head's kinds.
 * Tiles added later must match the queue's colour, and saved records must follow its order. The
 * last test cuts the queue to one tile, so placing it leaves no current tile.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace boardtest {
namespace {

using TileQueue = BoardFixture;

std::vector<std::int32_t> KindValues(const Tile& tile) {
    std::vector<std::int32_t> values;
    for (auto kind : tile.ComponentTypes()) values.push_back(static_cast<std::int32_t>(kind));
    return values;
}

TEST_F(TileQueue, PlacingUsesTheHeadAndTheOthersMoveUp) {
    auto* queue = board().TileOrderHolder();
    const engine::Vec3 origin = queue->InitialTarget()->Position();
    Tile* second = queue->OrderedTiles[1].Get();
    // Slots lie 2.5 apart along x, so moving from index 4 to 3 must end at 3 * 2.5 = 7.5 from the
    // head's place.
    Tile* fifth = queue->OrderedTiles[4].Get();
    // The Ref turns false once its tile is destroyed, which a raw pointer could not show.
    engine::Ref<Tile> head(queue->OrderedTiles[0].Get());
    EXPECT_NEAR(glm::distance(second->transform().Position(), origin + engine::Vec3(2.5f, 0, 0)), 0.0f, 1e-4f);

    TouchCell({0, 1});
    PressPlace();
    RunFor(0.7f);  // the first places glide in 0.6 s

    ASSERT_EQ(queue->OrderedTiles.size(), 49u);
    EXPECT_FALSE(head);  // the queue destroys the tiles it hands out
    EXPECT_EQ(queue->OrderedTiles[0].Get(), second);
    EXPECT_NEAR(glm::distance(second->transform().Position(), origin), 0.0f, 1e-4f);
    EXPECT_NEAR(second->transform().LocalScale().x, 1.0f, 1e-4f);  // the pulse has settled
    EXPECT_NEAR(glm::distance(fifth->transform().Position(), origin + engine::Vec3(7.5f, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(board().CurrentTile()->ComponentTypes(), second->ComponentTypes());
}

// Reward tiles (a quest's, the game-end video's) join the queue coloured like the rest.
TEST_F(TileQueue, RewardTilesAreColouredLikeTheOthers) {
    auto* queue = board().TileOrderHolder();
    const engine::Color colour = queue->OrderedTiles[0]->meshRenderer->GetColor();
    board().CreateOrderedTiles(10);
    for (size_t i = 0; i < queue->OrderedTiles.size(); ++i)
        EXPECT_EQ(queue->OrderedTiles[i]->meshRenderer->GetColor(), colour) << "queue tile " << i;
}

TEST_F(TileQueue, SavedFormListsEveryTileInQueueOrder) {
    auto* queue = board().TileOrderHolder();
    const auto records = queue->CreateOrderedTileDataList();
    ASSERT_EQ(records.size(), queue->OrderedTiles.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].tileElementIndexList, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(records[i].tileElementTypeList, KindValues(*queue->OrderedTiles[i])) << "queue tile " << i;
    }
}

TEST_F(TileQueue, PlacingTheLastTileLeavesNothingInHand) {
    // Trimming from the back keeps the head, so one placement empties the queue.
    auto* queue = board().TileOrderHolder();
    while (queue->OrderedTiles.size() > 1) queue->OrderedTiles.pop_back();
    TouchCell({0, 1});
    PressPlace();
    EXPECT_FALSE(queue->IsThereAnyOrderedTile());
    EXPECT_THROW(queue->GetNextOrderedTile(), std::out_of_range);
    EXPECT_EQ(board().CurrentTile(), nullptr);
    TouchCell({0, -1});  // picking and placing do nothing now
    PressPlace();
    // The tile present from the start plus the one at (0, 1); the second press adds none.
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_FALSE(ui().IsPlaceButtonShown());
}

}  // namespace
}  // namespace boardtest
