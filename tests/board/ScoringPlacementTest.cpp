// The score of a placement in the real game scene: the joined areas, the
// bonus and word for the matched edges, the floating label, the game score
// and the analytics line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/FloatingScoreLabel.h"
#include "board/ScoreCalculator.h"
#include "engine/FileSystem.h"
#include "framework/ScoreManager.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"
#include "texts/Catalogue.h"
#include "texts/Language.h"

namespace boardtest {
namespace {

using game::board::FloatingScoreLabel;
using game::board::HexagonHelper;

// Places tiles on a real board and follows the score to the places it shows up: the score manager,
// the floating label and the analytics file. A test restores neighbours, lets their score guards
// run out, notes the game score and then places a tile, so the difference is that placement's own.
// The expected numbers follow one rule: 5 for each joined element, plus 10 times one more than the
// count of matched edges. The guards left on the elements show which ones were counted.
constexpr int kForest = 2;

class Scoring : public BoardFixture {
protected:
    // The base fixture is constructed first. The backend is set through a static call, so the
    // destructor takes it out again; otherwise later tests would keep writing to this fixture's
    // file.
    Scoring() {
        _analyticsPath = engine::DataFolder::Path() + "/" + sdk::JsonlAnalytics::kDataFileName;
        brenvo_core::PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(_analyticsPath));
    }
    ~Scoring() override { brenvo_core::PublisherEvents::UseBackend(nullptr); }

    std::int32_t GameScore() { return brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()->GameScore(); }
    std::vector<FloatingScoreLabel*> Labels() { return scene().FindObjectsOfType<FloatingScoreLabel>(); }

    // A tile with one kind on the given edges and empty edges elsewhere.
    static TileComponentTypes KindOn(int kind, std::vector<int> edges) {
        // Edges that are not listed keep the zero value, the empty kind.
        TileComponentTypes types{};
        for (int e : edges) types[static_cast<size_t>(e)] = static_cast<TileComponentType>(kind);
        return types;
    }
    // Restored neighbours set score guards of their own; the placement under
    // test comes once they have expired, as it would in play.
    void SettleRestoredTiles() { RunFor(0.35f); }

    // The kinds go onto the hand tile before the cell is touched and the placement is confirmed.
    // The returned reference is that same tile, now on the board.
    Tile& PlaceFromHand(const GridIndex& cell, const TileComponentTypes& kinds) {
        Tile& hand = HandTile(kinds);
        TouchCell(cell);
        PressPlace();
        return hand;
    }

    // Every element the placement's score wave reached is still guarded.
    int GuardedElements() {
        // Looks at the whole board, so guards still running from restored tiles would be counted
        // as well. Call it right after the placement, before time passes and the new guards
        // expire.
        int count = 0;
        for (Tile* tile : board().PlacedTiles())
            for (const auto& [index, element] : tile->TileIndexComponentDict())
                if (element && element->IsScoreGiven()) ++count;
        return count;
    }

    // The scoring rule counted on the board as it stands, apart from the
    // element network: each forest element of the areas the tile on `placed`
    // joins through its matched edges is worth 5 (a tile's forest edges are
    // one piece), and m matched edges bring 10 (m + 1).
    int ExpectedScore(const GridIndex& placed) {
        auto forestAt = [&](const GridIndex& cell, int edge) {
            const Tile* tile = board().TileAt(cell);
            const TileComponent* element = tile ? tile->ComponentAt(edge) : nullptr;
            return element && element->GetTileComponentType() == static_cast<TileComponentType>(kForest);
        };
        std::set<std::pair<std::pair<int, int>, int>> reached;
        std::vector<std::pair<GridIndex, int>> open;
        int matched = 0;
        for (int e = 0; e < 6; ++e) {
            const GridIndex across = HexagonHelper::Neighbour(placed, e);
            if (forestAt(placed, e) && forestAt(across, HexagonHelper::ElementFacing(across, placed))) {
                ++matched;
                open.push_back({placed, e});
            }
        }
        while (!open.empty()) {
            const GridIndex cell = open.back().first;
            const int edge = open.back().second;
            open.pop_back();
            if (!reached.insert({{cell.x, cell.y}, edge}).second) continue;
            for (int e = 0; e < 6; ++e)
                if (forestAt(cell, e)) open.push_back({cell, e});
            const GridIndex across = HexagonHelper::Neighbour(cell, edge);
            const int facing = HexagonHelper::ElementFacing(across, cell);
            if (forestAt(across, facing)) open.push_back({across, facing});
        }
        return 5 * static_cast<int>(reached.size()) + 10 * (matched + 1);
    }

    // Opens the file anew on each call and keeps the lines of the score event alone. A missing
    // file gives an empty list; a line that is not JSON throws and fails the test.
    std::vector<nlohmann::json> ScoreLines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(_analyticsPath);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j.value("name", "") == "score_spawned_transaction") out.push_back(j);
        }
        return out;
    }

private:
    std::string _analyticsPath;
};

// The scores come from 5 times the elements plus 10 times (matches + 1): no match gives 0 + 10 =
// 10, one gives 2 elements, 10 + 20 = 30, and six give 12 elements, 60 + 70 = 130.
struct ScoreCase {
    const char* name;
    int matchedEdges;
    int expectedScore;
    const char* word;
};

// The placed tile sits at (0, 3), clear of the start tile; each matched edge
// faces a restored neighbour whose only forest faces back.
class ScoreByMatchedEdges : public Scoring, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreByMatchedEdges, CountsTheJoinedElementsAndTheBonus) {
    const ScoreCase& c = GetParam();
    const GridIndex cell{0, 3};
    std::vector<int> forestEdges;
    for (int e = 0; e < c.matchedEdges; ++e) {
        const GridIndex neighbour = HexagonHelper::Neighbour(cell, e);
        PutTile(neighbour, KindOn(kForest, {HexagonHelper::ElementFacing(neighbour, cell)}));
        forestEdges.push_back(e);
    }
    if (c.matchedEdges == 0) PutTile(HexagonHelper::Neighbour(cell, 0), KindOn(kForest, {}));
    SettleRestoredTiles();
    const std::int32_t before = GameScore();

    Tile& placed = PlaceFromHand(cell, KindOn(kForest, forestEdges.empty() ? std::vector<int>{3} : forestEdges));

    EXPECT_EQ(placed.ElementIndexAndNeighbourType.size(), static_cast<size_t>(c.matchedEdges));
    EXPECT_EQ(GameScore() - before, c.expectedScore);
    EXPECT_EQ(c.expectedScore, ExpectedScore(cell));
    ASSERT_EQ(Labels().size(), 1u);
    const FloatingScoreLabel& label = *Labels()[0];
    EXPECT_EQ(label.Text(), "+" + std::to_string(c.expectedScore) + " " + c.word);
    EXPECT_EQ(label.transform().Position(), placed.transform().Position());
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreByMatchedEdges,
                         ::testing::Values(ScoreCase{"NoMatch", 0, 10, "不错"},
                                           ScoreCase{"OneForest", 1, 30, "不错"},
                                           // Six forests round the centre are one area of twelve.
                                           ScoreCase{"AllSix", 6, 130, "AMAZING"}),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// The word is the reference catalogue's praise, a step up for each matched
// edge from the second on; the bonus is 10 for each matched edge and 10 more.
TEST_F(Scoring, PraiseGivesEachCountItsBonusAndWord) {
    using texts::TextId;
    const TextId praise[] = {TextId::PraiseGood,      TextId::PraiseGood,          TextId::PraisePerfect,
                             TextId::PraiseGreat,     TextId::PraiseBrilliant,     TextId::PraiseExtraordinary,
                             TextId::PraiseAmazing};
    const texts::Catalogue& reference = texts::CatalogueFor(texts::Language::Chinese);
    for (int m = 0; m < 7; ++m) {
        game::board::ScoreCalculator calculator;
        calculator.AddScore(25);
        const Tile::ScoreText text = current().CalculateScoreTextAndValue(m, calculator);
        EXPECT_EQ(text.value, 25 + 10 * (m + 1)) << m;
        EXPECT_EQ(text.word, reference.Get(praise[m])) << m;
        EXPECT_EQ(calculator.GetScore(), 0);
    }
    game::board::ScoreCalculator calculator;
    EXPECT_THROW(current().CalculateScoreTextAndValue(7, calculator), std::logic_error);
}

// Two neighbours A and B already joined through a forest match; the placed
// tile meets both with forest, so both wave starts lead into one area.
TEST_F(Scoring, TwoMatchedEdgesIntoOneAreaCountEachElementOnce) {
    const GridIndex cell{0, 3};
    const GridIndex a = HexagonHelper::Neighbour(cell, 0);
    const GridIndex b = HexagonHelper::Neighbour(cell, 1);
    PutTile(a, KindOn(kForest, {HexagonHelper::ElementFacing(a, cell), HexagonHelper::ElementFacing(a, b)}));
    Tile& tileB = PutTile(b, KindOn(kForest, {HexagonHelper::ElementFacing(b, cell), HexagonHelper::ElementFacing(b, a)}));
    ASSERT_EQ(tileB.ElementIndexAndNeighbourType.size(), 1u);
    SettleRestoredTiles();
    const std::int32_t before = GameScore();

    PlaceFromHand(cell, KindOn(kForest, {0, 1}));

    // Two forests on each of three tiles: 6 elements, and 30 for two matches.
    EXPECT_EQ(GuardedElements(), 6);
    EXPECT_EQ(GameScore() - before, ExpectedScore(cell));
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels()[0]->Text(), "+60 完美");
}

// Hands a newly created tile straight to PlaceTile instead of using the hand. Two forests and one
// match make 10 + 20 = 30, and the event, the score, the label and the analytics line must each
// show it once.
TEST_F(Scoring, OfferedTileScoresOnceThoughPlacedInTwoPasses) {
    const GridIndex cell{1, 1};
    PutTile({0, 1}, KindOn(kForest, {HexagonHelper::ElementFacing({0, 1}, cell)}));
    SettleRestoredTiles();
    const std::int32_t before = GameScore();
    int increases = 0;
    brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()->OnScoreIncreased.Add(
        [&](const void*, const engine::EventArgs&) { ++increases; });

    TouchCell(cell);
    auto* indicator = board().IndicatorAt(cell);
    ASSERT_NE(indicator, nullptr);
    Tile& offered = board().CreateTile(engine::Vec3(0.0f), KindOn(kForest, {HexagonHelper::ElementFacing(cell, {0, 1})}));
    board().PlaceTile(*indicator, offered);

    EXPECT_EQ(increases, 1);
    EXPECT_EQ(GameScore() - before, 30);
    EXPECT_EQ(Labels().size(), 1u);
    ASSERT_EQ(ScoreLines().size(), 1u);
    EXPECT_EQ(ScoreLines()[0]["params"]["spawned_score"], 30);
}

// Edge 1 of the first tile faces edge 4 of the second. Linking is checked through the highlight,
// which must spread over the link both ways: switched on at one tile and off at the other.
TEST_F(Scoring, RestoredTilesLinkButAddNoScoreAndNoLabel) {
    const std::int32_t before = GameScore();
    Tile& north = PutTile({0, 1}, KindOn(kForest, {1}));
    Tile& northEast = PutTile({1, 1}, KindOn(kForest, {4}));
    ASSERT_EQ(northEast.ElementIndexAndNeighbourType.size(), 1u);

    EXPECT_EQ(GameScore(), before);
    EXPECT_TRUE(Labels().empty());
    EXPECT_TRUE(ScoreLines().empty());
    north.ComponentAt(1)->EnableHighlightComponent(this, {});
    EXPECT_TRUE(northEast.ComponentAt(4)->IsHighlighted());
    northEast.ComponentAt(4)->DisableHighlightComponent(this, {});
    EXPECT_FALSE(north.ComponentAt(1)->IsHighlighted());
}

// The total in each line already includes that line's own score: start + 10, then start + 10 + 30.
TEST_F(Scoring, EveryScoredPlacementAppendsOneAnalyticsLineWithTheRunningTotal) {
    const std::int32_t start = GameScore();
    PlaceFromHand({0, 1}, KindOn(kForest, {1}));  // meets only the empty start tile: 10
    RunFor(0.35f);
    PlaceFromHand({1, 1}, KindOn(kForest, {4}));  // meets the forest just placed: 30

    const std::vector<nlohmann::json> lines = ScoreLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"spawned_score", 10}, {"total_score", start + 10}}));
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"spawned_score", 30}, {"total_score", start + 40}}));
    EXPECT_EQ(GameScore(), start + 40);
}

TEST_F(Scoring, LabelRisesAndGoesAwayAfterItsLifetime) {
    Tile& placed = PlaceFromHand({0, 1}, KindOn(kForest, {1}));
    ASSERT_EQ(Labels().size(), 1u);
    // The label is destroyed during the test, so it is held by a Ref, which turns false then; a
    // plain pointer would dangle. It still lives after 0.6 s and is gone after 1.3 s.
    engine::Ref<FloatingScoreLabel> label(Labels()[0]);
    RunFor(0.6f);
    ASSERT_TRUE(label);
    EXPECT_GT(label->transform().Position().y, placed.transform().Position().y);
    RunFor(0.7f);
    EXPECT_FALSE(label);
}

}  // namespace
}  // namespace boardtest
