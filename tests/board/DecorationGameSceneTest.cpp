// Decoration in the running game: every tile the board makes is dressed, and
// a hovering tile's match lights the neighbour's whole piece.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/ColorGradientChanger.h"

namespace boardtest {
namespace {

using DecorationInGame = BoardFixture;

bool EveryDecoratedEdgeHasAPiece(const Tile& tile) {
    for (const auto& [e, element] : tile.TileIndexComponentDict())
        if (element->GetTileComponentType() != TileComponentType::Empty && element->ObjectHighlighters.empty())
            return false;
    return true;
}

TEST_F(DecorationInGame, QueueAndHandAreDressedAndTheColourServiceIsRegistered) {
    for (const auto& tile : board().TileOrderHolder()->OrderedTiles) EXPECT_TRUE(EveryDecoratedEdgeHasAPiece(*tile));
    EXPECT_TRUE(EveryDecoratedEdgeHasAPiece(current()));
    EXPECT_NE(brenvo_core::Singleton::Get<game::board::ColorGradientChanger>(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No tile element object"));
}

TEST_F(DecorationInGame, HoveringMatchLightsTheNeighboursPieceUntilPlaced) {
    const GridIndex north{0, 1};
    Tile& placed = PutTile(north, Kinds({2, 2, 2, 2, 2, 2}));
    const engine::MeshRenderer* ring = placed.ComponentAt(0)->ObjectHighlighters.at(0).Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->Mesh(), "deco_2_111111");
    for (int e = 1; e < 6; ++e) EXPECT_EQ(placed.ComponentAt(e)->ObjectHighlighters.at(0).Get(), ring) << e;

    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    TouchCell({1, 1});  // odd column: its edge 4 faces edge 1 of the placed tile
    EXPECT_TRUE(ring->Glow());

    PressPlace();
    RunFor(0.5f);
    EXPECT_FALSE(ring->Glow());
}

}  // namespace
}  // namespace boardtest
