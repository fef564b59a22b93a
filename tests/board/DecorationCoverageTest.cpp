// The content has a piece for every group of edges a tile can ask for: no
// layout of any kind, alone or mixed with others, finds a template missing.
#include <gtest/gtest.h>

#include "DecorationFixture.h"
#include "content/DecorationContent.h"
#include "engine/Random.h"

namespace decorationtest {
namespace {

class DecorationCoverage : public DecorationFixture {
protected:
    // Every edge of a decorated kind glows with at least one piece; each
    // piece has one highlighter, which switches the piece's own renderer,
    // reports the code the piece is named after, and glows with exactly the
    // edges that code reaches from the edge the piece is turned to.
    void ExpectFullyDecorated(Tile& tile, const std::vector<int>& kinds) {
        std::vector<const engine::MeshRenderer*> switched;
        for (ObjectHighlighter* h : PieceHighlighters(tile)) switched.push_back(h->highlightEffect.Get());
        const std::vector<engine::MeshRenderer*> renderers = PieceRenderers(tile);
        EXPECT_EQ(switched, std::vector<const engine::MeshRenderer*>(renderers.begin(), renderers.end()))
            << ::testing::PrintToString(kinds);
        for (ObjectHighlighter* piece : PieceHighlighters(tile)) {
            const Piece p = Describe(*piece);
            EXPECT_EQ(p.mesh.substr(7), std::to_string(p.count)) << p;
            const std::string code = std::to_string(p.count);
            const int first = ((p.yaw + 30) / 60) % 6;
            std::set<int> reached, glowsWith;
            for (size_t j = 0; j < code.size(); ++j)
                if (code[j] == '1') reached.insert((first + static_cast<int>(j)) % 6);
            for (int e = 0; e < 6; ++e)
                for (const auto& listed : tile.ComponentAt(e)->ObjectHighlighters)
                    if (listed.Get() == piece) glowsWith.insert(e);
            EXPECT_EQ(glowsWith, reached) << p << " of " << ::testing::PrintToString(kinds);
        }
        for (int e = 0; e < 6; ++e) {
            if (kinds[e] == 0) continue;
            const std::vector<Piece> pieces = PiecesOfEdge(tile, e);
            ASSERT_FALSE(pieces.empty()) << "edge " << e << " of " << ::testing::PrintToString(kinds);
            for (const Piece& p : pieces)
                EXPECT_EQ(p.mesh.substr(0, 7), "deco_" + std::to_string(kinds[e]) + "_")
                    << "edge " << e << " of " << ::testing::PrintToString(kinds);
        }
    }
    // Destroys the tiles built so far, so long runs stay small.
    void Clear() {
        for (engine::GameObject* root : scene().RootObjects()) engine::Destroy(*root);
        Frame();
    }
};

TEST_F(DecorationCoverage, EveryLayoutOfEveryKind) {
    for (int kind = 1; kind <= 5; ++kind) {
        for (int mask = 1; mask < 64; ++mask) {
            std::vector<int> kinds(6, 0);
            for (int e = 0; e < 6; ++e)
                if (mask & (1 << e)) kinds[e] = kind;
            Tile& tile = Build(kinds);
            ExpectFullyDecorated(tile, kinds);
        }
        Clear();
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(DecorationCoverage, MixedTiles) {
    // Mixed tiles reach the cut-off and split paths; a fixed sample of them,
    // with every two-kind layout over a crossing road or river among them.
    engine::Random random(20261223);
    std::vector<std::vector<int>> layouts;
    for (int cross : {4, 5})
        for (int other = 1; other <= 5; ++other)
            for (int mask = 0; mask < 16; ++mask) {
                std::vector<int> kinds{cross, 0, 0, cross, 0, 0};
                const int free[4] = {1, 2, 4, 5};
                for (int i = 0; i < 4; ++i)
                    if (mask & (1 << i)) kinds[free[i]] = other;
                layouts.push_back(kinds);
            }
    for (int n = 0; n < 3000; ++n) {
        std::vector<int> kinds(6);
        for (int& k : kinds) k = random.Range(0, 6);
        layouts.push_back(kinds);
    }
    int built = 0;
    for (const auto& kinds : layouts) {
        Tile& tile = Build(kinds);
        ExpectFullyDecorated(tile, kinds);
        if (++built % 200 == 0) Clear();
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST(DecorationContentCodes, CodesStartWithTheFirstEdgeAndEndOpenUnlessAllSix) {
    const std::vector<int> codes = content::DecorationPatternCodes();
    EXPECT_EQ(codes.size(), 17u);
    EXPECT_EQ(codes.front(), 100000);
    EXPECT_EQ(codes.back(), 111111);
    auto has = [&codes](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    for (int code : {100000, 110010, 101110, 111110}) EXPECT_TRUE(has(code)) << code;
    for (int code : {100001, 110011, 10000}) EXPECT_FALSE(has(code)) << code;
}

}  // namespace
}  // namespace decorationtest
