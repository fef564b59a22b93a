// Which pieces a tile gets for its kinds, how they are turned, and which of
// its elements light up and score together.
#include <gtest/gtest.h>

#include "DecorationFixture.h"
#include "board/Tree.h"
#include "content/DecorationContent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace decorationtest {
namespace {

using Decoration = DecorationFixture;
using Runs = Tile::TileElementRuns;

// Each run is a pair of start edge and length. A run may go past edge 5 back to edge 0, so {5, 3}
// stands for edges 5, 0 and 1.
TEST(DecorationStrings, RunsAndPatternStrings) {
    struct Case {
        std::vector<int> edges;
        Runs runs;
        std::string indexing;
    };
    const Case cases[] = {
        {{}, {}, "000000"},
        {{3}, {{3, 1}}, "100000"},
        {{0, 1, 4}, {{0, 2}, {4, 1}}, "110010"},
        {{0, 2, 4}, {{0, 1}, {2, 1}, {4, 1}}, "101010"},
        {{0, 5}, {{5, 2}}, "110000"},                // wraps from 5 to 0
        {{0, 1, 5}, {{5, 3}}, "111000"},             // wraps
        {{0, 1, 3, 5}, {{3, 1}, {5, 3}}, "101110"},  // the wrapped run comes last
        {{1, 2, 3, 4}, {{1, 4}}, "111100"},
        {{0, 1, 2, 3, 4, 5}, {{0, 6}}, "111111"},  // all six never wrap
    };
    // The pattern is written relative to the first run's start, not to edge 0, so one pattern
    // serves every turned copy of the same shape. For edges 0, 1, 3, 5 the first run starts at 3:
    // edge 3 becomes digit 0, edges 5, 0, 1 become digits 2 to 4, giving "101110".
    for (const Case& c : cases) {
        const Runs runs = Tile::CalculateTileElementPositionsAndCount(c.edges);
        EXPECT_EQ(runs, c.runs) << ::testing::PrintToString(c.edges);
        EXPECT_EQ(Tile::CreateIndexingString(runs), c.indexing) << ::testing::PrintToString(c.edges);
    }
}

TEST_F(Decoration, ForestOnZeroOneAndFourCrossesTheCentre) {
    Tile& tile = Build({2, 2, 0, 0, 2, 0});
    // The expected yaw comes from the first run's start edge: 330 for edge 0 and 60 more for each
    // further edge, modulo 360. Here the start is 0, so 330; a run starting at 5 gives 330 + 300 =
    // 630, which is 270.
    EXPECT_EQ(Pieces(tile), (std::vector<Piece>{{"deco_2_110010", 330, 110010}}));
    for (int e : {0, 1, 4}) EXPECT_EQ(PiecesOfEdge(tile, e).size(), 1u) << e;
    // The wave has to jump the gap from edge 1 to edge 4, which shows that both runs were linked
    // as one group.
    EXPECT_EQ(WaveOrder(tile, 0), (std::vector<int>{0, 1, 4}));
    // Starting at the last edge of the group checks that the links also lead from 4 back round to
    // 0 and 1.
    EXPECT_EQ(ScoredFrom(tile, 4), (std::set<int>{0, 1, 4}));
    EXPECT_TRUE(tile.HasMiddleConnection());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Decoration, WrapAroundCityIsOneRunTurnedToItsStart) {
    Tile& tile = Build({3, 3, 0, 0, 0, 3});
    EXPECT_EQ(Pieces(tile), (std::vector<Piece>{{"deco_3_111000", 270, 111000}}));
    // The wave starts at the run's first edge, 5, and goes on through the wrap instead of
    // following the numeric order 0, 1, 5.
    EXPECT_EQ(WaveOrder(tile, 5), (std::vector<int>{5, 0, 1}));
    EXPECT_FALSE(tile.HasMiddleConnection());
}

TEST_F(Decoration, AllSixEdgesMakeOneRing) {
    Tile& tile = Build({1, 1, 1, 1, 1, 1});
    EXPECT_EQ(Pieces(tile), (std::vector<Piece>{{"deco_1_111111", 330, 111111}}));
    EXPECT_EQ(WaveOrder(tile, 0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(ScoredFrom(tile, 3), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(tile.HasMiddleConnection());
    // One way round: every element passes each signal to the next one only.
    for (int e = 0; e < 6; ++e) EXPECT_EQ(InTileLinkCount(tile, e), 3u) << e;
}

// Without a crossing road, farms on 1, 2, 4, 5 would form the single pattern 110110. The road
// through 0 and 3 breaks them into two 110000 pieces, one turned to 30 for start edge 1 and one to
// 210 for start edge 4.
TEST_F(Decoration, RoadAcrossTheCentreSplitsTheFarmsDecoratedAfterIt) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        std::vector<Piece> pieces;  // water, road, then farm pieces
        // Each set holds the farm edges of one expected piece; they must light up as a group and
        // without the farms across the road.
        std::vector<std::set<int>> farmGroups;
    };
    const Case cases[] = {
        {"road 0,3 with water 1,2",
         {4, 5, 5, 4, 1, 1},
         {{"deco_5_110000", 30, 110000}, {"deco_4_100100", 330, 100100}, {"deco_1_110000", 210, 110000}},
         {{4, 5}}},
        {"road 0,3 with farms on both sides",
         {4, 1, 1, 4, 1, 1},
         {{"deco_4_100100", 330, 100100}, {"deco_1_110000", 30, 110000}, {"deco_1_110000", 210, 110000}},
         {{1, 2}, {4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile& tile = Build(c.kinds);
        EXPECT_TRUE(tile.HasMiddleConnection());
        EXPECT_EQ(Pieces(tile), c.pieces);
        for (const auto& group : c.farmGroups)
            for (int e : group) {
                EXPECT_EQ(LitFrom(tile, e), group) << e;
                // Split runs light together but pass no score round the tile.
                EXPECT_EQ(ScoredFrom(tile, e), std::set<int>{e}) << e;
            }
        // The road's own ring still carries score.
        EXPECT_EQ(ScoredFrom(tile, 0), (std::set<int>{0, 3}));
    }
}

TEST_F(Decoration, ABendingRiverLeavesTheFarmsAfterItJoined) {
    // The water lies on the adjacent edges 1 and 2, so it is one run that stays off the centre.
    // Farms 0 and 3 therefore keep their shared 100100 piece, unlike farms beside a road that runs
    // straight across.
    Tile& tile = Build({1, 5, 5, 1, 0, 0});
    EXPECT_EQ(Pieces(tile), (std::vector<Piece>{{"deco_5_110000", 30, 110000}, {"deco_1_100100", 330, 100100}}));
    EXPECT_EQ(ScoredFrom(tile, 3), (std::set<int>{0, 3}));
    EXPECT_TRUE(tile.HasMiddleConnection());  // set by the farms, which cross
}

TEST_F(Decoration, EdgeBetweenTwoSeparatingNeighboursIsCutOff) {
    Tile& tile = Build({1, 4, 1, 4, 1, 1});  // farm 2 sits between roads 1 and 3
    // Farm 2 is taken out before the runs of the remaining farms are built. Edges 0, 4, 5 then
    // wrap into one run from 4, so they get 111000 at 210, while edge 2 gets a piece of its own at
    // 90.
    EXPECT_EQ(Pieces(tile), (std::vector<Piece>{{"deco_4_101000", 30, 101000},
                                                {"deco_1_100000", 90, 100000},
                                                {"deco_1_111000", 210, 111000}}));
    EXPECT_EQ(PiecesOfEdge(tile, 2), (std::vector<Piece>{{"deco_1_100000", 90, 100000}}));
    EXPECT_EQ(InTileLinkCount(tile, 2), 0u);
    EXPECT_EQ(LitFrom(tile, 2), std::set<int>{2});
    // The other farms join round the wrap without it.
    EXPECT_EQ(WaveOrder(tile, 4), (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(ScoredFrom(tile, 0), (std::set<int>{0, 4, 5}));
}

// Edge 1 is cut off only when both neighbours are of one and the same kind and that kind separates
// the one between them. The relation is not symmetric: roads cut off a forest, but farms do not
// cut off a road.
TEST_F(Decoration, SeparationDependsOnBothNeighboursAndTheirKind) {
    // The kind sits on edges 1 and 4; edge 1's neighbours are edges 0 and 2.
    struct Case {
        const char* name;
        std::vector<int> kinds;
        bool cutOff;
    };
    const Case cases[] = {
        {"farm between roads", {4, 1, 4, 0, 1, 0}, true},
        {"farm between waters", {5, 1, 5, 0, 1, 0}, true},
        {"forest between farms", {1, 2, 1, 0, 2, 0}, true},
        {"forest between cities", {3, 2, 3, 0, 2, 0}, true},
        {"forest between roads", {4, 2, 4, 0, 2, 0}, true},
        {"city between waters", {5, 3, 5, 0, 3, 0}, true},
        {"road between waters", {5, 4, 5, 0, 4, 0}, true},
        {"road between farms", {1, 4, 1, 0, 4, 0}, false},
        {"city between forests", {2, 3, 2, 0, 3, 0}, false},
        {"farm between cities", {3, 1, 3, 0, 1, 0}, false},
        {"forest between two kinds", {1, 2, 3, 0, 2, 0}, false},
        {"forest between empties", {0, 2, 0, 0, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile& tile = Build(c.kinds);
        const std::vector<Piece> pieces = PiecesOfEdge(tile, 1);
        // This must stop the test on failure, because the checks below index the first piece.
        ASSERT_EQ(pieces.size(), 1u);
        if (c.cutOff) {
            // The mesh is compared with itself, so only yaw and pattern count here; the mesh name
            // varies with the kind in each case. The yaw is 30 in both branches, since edge 1
            // starts the run either way, and the pattern alone tells them apart.
            EXPECT_EQ(pieces[0], (Piece{pieces[0].mesh, 30, 100000}));
            EXPECT_EQ(LitFrom(tile, 1), std::set<int>{1});
            // Edge 4 has empty neighbours and is not cut off itself. It ends up alone because edge
            // 1, its only partner, was removed from the group.
            EXPECT_EQ(LitFrom(tile, 4), std::set<int>{4});
        } else {
            EXPECT_EQ(pieces[0], (Piece{pieces[0].mesh, 30, 100100}));
            EXPECT_EQ(LitFrom(tile, 1), (std::set<int>{1, 4}));
        }
    }
}

TEST_F(Decoration, PiecesGlowWithTheirElements) {
    Tile& tile = Build({2, 2, 0, 0, 2, 0});
    ObjectHighlighter* piece = PieceHighlighters(tile).at(0);
    const engine::MeshRenderer* renderer = piece->highlightEffect.Get();
    ASSERT_EQ(renderer, PieceRenderers(tile).at(0));
    tile.ComponentAt(4)->EnableHighlightComponent(&tile, {});
    EXPECT_TRUE(piece->IsHighlightEnabled());
    EXPECT_TRUE(renderer->Glow());
    // The glow was switched on through edge 4 and is switched off through edge 1: any element of
    // the group drives the shared piece, whichever one started it.
    tile.ComponentAt(1)->DisableHighlightComponent(&tile, {});
    EXPECT_FALSE(piece->IsHighlightEnabled());
    EXPECT_FALSE(renderer->Glow());
    // The tall tree of a forest piece stays unlit: the glow is the piece's outline.
    tile.ComponentAt(4)->EnableHighlightComponent(&tile, {});
    std::vector<const engine::MeshRenderer*> trees;
    // A tree is a separate renderer on the tile's object and is recognised by being posed on the
    // piece's renderer.
    for (const engine::MeshRenderer* r : tile.gameObject().GetComponents<engine::MeshRenderer>())
        if (r->PosedOn() == renderer) trees.push_back(r);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]->Mesh(), "tree");
    EXPECT_TRUE(renderer->Glow());
    EXPECT_FALSE(trees[0]->Glow());
}

// Each kind sits on a single edge, so every piece has the pattern 100000 and the digit in the mesh
// name shows the kind. The order 5, 4, 1, 3, 2 matters because a kind can be split by those
// decorated before it.
TEST_F(Decoration, KindsAreDecoratedWaterFirstAndEmptyTilesNotAtAll) {
    Tile& tile = Build({2, 3, 1, 4, 5, 0});
    std::vector<std::string> meshes;
    for (const Piece& p : Pieces(tile)) meshes.push_back(p.mesh);
    EXPECT_EQ(meshes, (std::vector<std::string>{"deco_5_100000", "deco_4_100000", "deco_1_100000", "deco_3_100000",
                                                "deco_2_100000"}));
    EXPECT_TRUE(Pieces(Build({0, 0, 0, 0, 0, 0})).empty());
}

TEST_F(Decoration, MissingTemplateIsLoggedAndLeavesTheEdgesBare) {
    // Content without the forest piece for 110010.
    static game::board::TileElementObjectData partial = content::TileElementObjectDataAsset();
    for (auto& objects : partial.tileElementObjects)
        if (objects.tileComponentType == TileComponentType::Forest)
            std::erase_if(objects.tileObjects, [](const auto& t) { return t.count == 110010; });
    // The regular template has to be built first, since it creates the Tile component whose data
    // pointer is then replaced.
    const engine::Template tmpl{"PartialTile", [](engine::GameObject& root) {
                                    content::TileTemplate().build(root);
                                    root.GetComponent<Tile>()->tileElementObjectData = &partial;
                                }};

    Tile& tile = Build({2, 2, 0, 0, 2, 0}, tmpl);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Forest"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("110010"), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(Pieces(tile).empty());
    // The edges keep their kinds, but with no piece they have no highlighter to light and no links
    // to pass signals on.
    for (int e : {0, 1, 4}) {
        EXPECT_TRUE(tile.ComponentAt(e)->ObjectHighlighters.empty()) << e;
        EXPECT_EQ(InTileLinkCount(tile, e), 0u) << e;
    }
}

// The trees of one engine do not shift the looks of the next: each engine
// (each test) draws its trees from the start of the looks' sequence.
TEST(DecorationLooks, TreesLookTheSameInEveryEngineWhateverRanBefore) {
    // The engine is local to the lambda, so the first one is gone before the second is made. The
    // looks are returned as plain numbers because the trees do not survive the call.
    auto plantTrees = [] {
        engine::Engine engine;
        engine.Scenes().Register("Forest", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Forest");
        std::vector<std::pair<float, float>> looks;  // yaw, height
        auto& piece = engine.ActiveScene()->CreateObject("Wood").AddComponent<engine::MeshRenderer>();
        for (int i = 0; i < 3; ++i) {
            const engine::MeshRenderer& tree = game::board::Tree::Plant(piece, {});
            looks.emplace_back(engine::QuatToEuler(tree.LocalRotation()).y, tree.LocalScale().y);
        }
        return looks;
    };
    const auto first = plantTrees();
    // The pairs differ as soon as either yaw or height does, so this holds even if one of the two
    // happens to repeat.
    EXPECT_NE(first[0], first[1]);  // at random within one engine
    EXPECT_EQ(plantTrees(), first);
}

}  // namespace
}  // namespace decorationtest
