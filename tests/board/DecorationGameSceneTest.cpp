// Decoration in the running game: every tile the board makes is dressed, and
// a hovering tile's match lights the neighbour's whole piece.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/ColorGradientChanger.h"
#include "board/ObjectHighlighter.h"

namespace boardtest {
namespace {

using DecorationInGame = BoardFixture;
using game::board::ObjectHighlighter;

// Passes an edge when it is Empty or has at least one entry in its highlighter list. A tile with
// six empty edges therefore passes, and a null entry would still count as a piece.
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
    // An unbuildable element would be logged as an error, so the log is searched as well as the
    // tiles.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No tile element object"));
}

TEST_F(DecorationInGame, HoveringMatchLightsTheNeighboursPieceUntilPlaced) {
    const GridIndex north{0, 1};
    // Six edges of one kind join into a single piece with code 111111. All six edges hold the same
    // highlighter, so a match on edge 1 alone is enough to light the whole ring.
    Tile& placed = PutTile(north, Kinds({2, 2, 2, 2, 2, 2}));
    ObjectHighlighter* ring = placed.ComponentAt(0)->ObjectHighlighters.at(0).Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->Count(), 111111);
    for (int e = 1; e < 6; ++e) EXPECT_EQ(placed.ComponentAt(e)->ObjectHighlighters.at(0).Get(), ring) << e;
    const engine::MeshRenderer* renderer = ring->highlightEffect.Get();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Mesh(), "deco_2_111111");

    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    TouchCell({1, 1});  // odd column: its edge 4 faces edge 1 of the placed tile
    EXPECT_TRUE(ring->IsHighlightEnabled());
    EXPECT_TRUE(renderer->Glow());

    PressPlace();
    // Half a second of frames runs before the glow is read again, because placing plays out over
    // time.
    RunFor(0.5f);
    EXPECT_FALSE(ring->IsHighlightEnabled());
    EXPECT_FALSE(renderer->Glow());
}

}  // namespace
}  // namespace boardtest
