// Quests in the real game scene: which quest a tile in hand brings, the goal
// by board size, the cap of three, the preview while the tile hovers and
// turns, completion with its reward, and the widget column.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/QuestUIManager.h"
#include "texts/Language.h"
#include "engine/FileSystem.h"
#include "engine/UiElement.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"

namespace boardtest {
namespace {

using game::board::HexagonHelper;
using game::board::Quest;
using game::board::QuestObjectiveUI;
using game::board::QuestUIManager;

// Forest as a saved quest record stores it; the 2s in the Kinds lists below stand for the same
// kind.
constexpr int kForest = 2;
const GridIndex kCell{0, 3};  // clear of the start tile

class Quests : public BoardFixture {
protected:
    // The board fixture is built before this body runs, so the data folder's path is read only
    // after its constructor has finished.
    Quests() {
        _analyticsPath = engine::DataFolder::Path() + "/" + sdk::JsonlAnalytics::kDataFileName;
        brenvo_core::PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(_analyticsPath));
    }
    // The backend is shared by the whole process, so it is taken away here, or later tests would
    // go on logging into this file.
    ~Quests() override { brenvo_core::PublisherEvents::UseBackend(nullptr); }

    // Reads the whole file again on every call, one JSON object per line in the order written. A
    // file that cannot be opened gives an empty list, and a malformed line throws out of the test.
    std::vector<nlohmann::json> Events() {
        std::vector<nlohmann::json> events;
        std::ifstream in(_analyticsPath);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    // The bag holds 40 blanks and 30 quests: within 71 draws one comes.
    Quest* DrawQuest() {
        // Nothing is drawn when a quest is already open: the loop ends at once and the old front
        // quest comes back. A caller that wants a new one must drop the former first.
        for (int i = 0; i < 71 && board().Quests().empty(); ++i) board().CreateQuest();
        return board().Quests().empty() ? nullptr : board().Quests().front();
    }
    // Takes a quest away without completing it. The board forgets it first, then its widget and
    // its object are destroyed, so the caller must not use the reference afterwards.
    void DropQuest(Quest& quest) {
        board().RemoveQuest(quest.QuestType);
        if (QuestObjectiveUI* ui = quest.ObjectiveUI()) engine::Destroy(ui->gameObject());
        engine::Destroy(quest.gameObject());
    }
    // Restored neighbours whose only forest edge faces the cell, on `edges` of it.
    void ForestAround(const GridIndex& cell, std::vector<int> edges) {
        // Each neighbour brings exactly one forest edge to the cell, so a tile of six forest edges
        // placed there makes as many matches as there are entries in `edges`.
        for (int e : edges) {
            const GridIndex n = HexagonHelper::Neighbour(cell, e);
            TileComponentTypes kinds{};
            // The edge is numbered from the neighbour's side, so the element to set is the one
            // facing back to the cell, not element `e`.
            kinds[static_cast<size_t>(HexagonHelper::ElementFacing(n, cell))] = TileComponentType::Forest;
            PutTile(n, kinds);
        }
    }
    size_t QueueSize() { return board().TileOrderHolder()->OrderedTiles.size(); }

private:
    std::string _analyticsPath;
};

struct KindCase {
    std::vector<int> kinds;
    TileComponentType expected;
};

class QuestKind : public Quests, public ::testing::WithParamInterface<KindCase> {};

TEST_P(QuestKind, IsTheMostFrequentKindOfTheTileInHandFirstOnTies) {
    // The tile must be in hand before the draw, because the quest takes its kind from it.
    HandTile(Kinds(GetParam().kinds));
    Quest* quest = DrawQuest();
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->QuestType, GetParam().expected);
    // A board of one tile asks for the smallest goal, with nothing done and ten tiles as the reward.
    EXPECT_EQ(quest->Goal(), 5);
    EXPECT_EQ(quest->CompletedQuestObjectiveCount, 0);
    EXPECT_EQ(quest->CompleteTileCount, 10);
    ASSERT_NE(quest->ObjectiveUI(), nullptr);
    EXPECT_EQ(quest->ObjectiveUI()->questCountText->text, "0/5");
}

// In the first case 2, 3 and 0 occur twice each and 2 comes first, so Forest wins. Six zeros give
// Farm. In the last two cases 3 and 5 occur three times each and win outright, although neither a
// 1 before the last 3 nor a 4 between the 5s is missing.
INSTANTIATE_TEST_SUITE_P(Kinds, QuestKind,
                         ::testing::Values(KindCase{{2, 2, 3, 3, 0, 0}, TileComponentType::Forest},
                                           KindCase{{0, 0, 0, 0, 0, 0}, TileComponentType::Farm},
                                           KindCase{{3, 1, 3, 1, 5, 3}, TileComponentType::City},
                                           KindCase{{5, 4, 5, 0, 1, 5}, TileComponentType::Water}));

TEST_F(Quests, GoalGrowsWithTheBoardDividedByFiveToFourteen) {
    // 60 placed tiles: 60 / 14 = 4 is raised to 5; 60 / 5 = 12 is the most.
    for (int x = -5; board().PlacedTileCount() < 60; ++x)
        for (int y = -3; y <= 3 && board().PlacedTileCount() < 60; ++y)
            if (!board().TileAt({x, y})) PutTile({x, y}, Kinds({1, 1, 1, 1, 1, 1}));
    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    // Both start outside the range of possible goals, so the first draw replaces them.
    int least = 100, most = 0;
    // Divisors 11 to 14 all lead to a goal of 5, so forty draws are nearly certain to show it.
    // Only divisor 5 gives 12 (60 / 6 is already 10), which is why the top is checked as a bound
    // and not as an exact value.
    for (int i = 0; i < 40; ++i) {
        Quest* quest = DrawQuest();
        ASSERT_NE(quest, nullptr);
        least = std::min(least, quest->Goal());
        most = std::max(most, quest->Goal());
        // Without this the next DrawQuest would hand back the same quest instead of drawing
        // another goal.
        DropQuest(*quest);
    }
    EXPECT_EQ(least, 5);
    EXPECT_LE(most, 12);
    EXPECT_GT(most, 5);
}

TEST_F(Quests, AtMostThreeAndOnePerKind) {
    board().CreateQuest(5, TileComponentType::Farm);
    board().CreateQuest(5, TileComponentType::Road);
    HandTile(Kinds({1, 1, 1, 1, 1, 1}));
    // Eighty draws are more than the 71 that bring a quest for certain. With two quests open the
    // cap is not reached, so only the rule of one per kind can hold the count at two.
    for (int i = 0; i < 80; ++i) board().CreateQuest();  // a Farm tile finds its quest open
    ASSERT_EQ(board().Quests().size(), 2u);

    board().CreateQuest(5, TileComponentType::Water);
    // Forest has no quest open yet, so from here on only the cap can refuse one.
    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    // Eighty new current tiles would bring a Forest quest under the cap.
    for (int i = 0; i < 80; ++i) board().SetCurrentTile(true);
    EXPECT_EQ(board().QuestOf(TileComponentType::Forest), nullptr);
    EXPECT_EQ(board().Quests().size(), 3u);
}

TEST_F(Quests, PreviewWhileHeldThenCompletionAddsTenTilesBeforeTheScore) {
    // Two of five are done, so the three matches made below complete the quest exactly.
    game::QuestSavedData saved;
    saved.questElementType = kForest;
    saved.totalQuestCount = 5;
    saved.completedQuestCount = 2;
    saved.questTileRewardCount = 10;
    Quest* quest = board().CreateQuest(saved);
    ASSERT_NE(quest, nullptr);
    QuestObjectiveUI* widget = quest->ObjectiveUI();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->questCountText->text, "2/5");

    // These neighbours touch the cell at three edges, and the tile in hand is forest all round, so
    // it matches three times however it is turned.
    ForestAround(kCell, {0, 1, 2});
    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    TouchCell(kCell);
    EXPECT_EQ(widget->ProgressCount(), 3);
    EXPECT_TRUE(widget->questProgressObj->ActiveSelf());
    EXPECT_EQ(widget->questProgressText->text, "+3");

    // A turn clears the preview before the same three matches are counted again.
    Tap();
    // Gives the turn time to finish. A preview added on top of the old one would show 6 here.
    RunFor(0.3f);
    EXPECT_EQ(widget->ProgressCount(), 3);
    // The preview lives in the widget alone; the quest's own count moves only when the tile is
    // placed.
    EXPECT_EQ(quest->CompletedQuestObjectiveCount, 2);

    const size_t queueBefore = QueueSize();
    // The reference turns false once the object is destroyed, which the plain `widget` pointer
    // cannot tell.
    engine::Ref<engine::GameObject> widgetObject(&widget->gameObject());
    PressPlace();
    EXPECT_EQ(board().QuestOf(TileComponentType::Forest), nullptr);
    // One tile leaves the queue by the placement and ten come in as the reward.
    EXPECT_EQ(QueueSize(), queueBefore - 1 + 10);
    EXPECT_TRUE(ui().IsPlusTileShown());
    EXPECT_EQ(ui().plusTileText->text, "+10");
    EXPECT_TRUE(ui().questCompleted->ActiveSelf());
    ASSERT_FALSE(ui().questCompletedRelatedImage->gameObject().transform().Children().empty());
    EXPECT_EQ(ui().questCompletedRelatedImage->transform().Children().front()->gameObject().GetComponent<engine::UiText>()->text,
              "林");
    // The widget's object is checked only after a further frame, in which its destruction has
    // taken effect.
    Frame();
    EXPECT_FALSE(widgetObject);

    std::vector<std::string> names;
    nlohmann::json completed;
    for (const auto& event : Events()) {
        names.push_back(event.value("name", ""));
        if (names.back() == "quest_completed") completed = event["params"];
    }
    // Compares the whole object, so an extra or renamed parameter fails too. It also shows that
    // the event was found, which the order check below builds on.
    EXPECT_EQ(completed, nlohmann::json({{"total_count", 5}, {"quest_type", "Forest"}}));
    // The file keeps the order of logging, so a smaller position means an earlier event.
    const auto questAt = std::find(names.begin(), names.end(), "quest_completed");
    const auto scoreAt = std::find(names.begin(), names.end(), "score_spawned_transaction");
    EXPECT_LT(questAt, scoreAt);
}

TEST_F(Quests, OfferedTileCountsEachMatchTwice) {
    // A goal of 10 keeps the quest open after the four counted below, so its count and widget can
    // still be read.
    Quest* quest = board().CreateQuest(10, TileComponentType::Forest);
    ForestAround(kCell, {0, 1});
    // This tile is made directly and given to PlaceTile, without passing through the hand. Two
    // matching edges counted twice give 4.
    Tile& offered = board().CreateTile(game::board::GetWorldPositionByGridIndex(kCell), Kinds({2, 2, 2, 2, 2, 2}));
    board().PlaceTile(*board().IndicatorAt(kCell), offered);
    EXPECT_EQ(quest->CompletedQuestObjectiveCount, 4);
    EXPECT_EQ(quest->ObjectiveUI()->ProgressCount(), 0);  // no preview left behind
}

TEST_F(Quests, WidgetsStackWithoutGapsAndEveryKindHasItsTemplate) {
    auto& column = *engine::FindObjectOfType<QuestUIManager>();
    EXPECT_THROW(column.GetUIObjectiveTemplateByTileComponentType(TileComponentType::Empty), std::out_of_range);
    Quest* farm = board().CreateQuest(1, TileComponentType::Farm);
    Quest* road = board().CreateQuest(1, TileComponentType::Road);
    Quest* water = board().CreateQuest(1, TileComponentType::Water);
    EXPECT_NE(farm->ObjectiveUI()->Sprite()->color, water->ObjectiveUI()->Sprite()->color);
    // Completing the middle quest leaves a hole in the column, which the widget below must close
    // within the next frame.
    road->CompleteQuest();
    Frame();
    auto y = [](Quest* quest) {
        return quest->ObjectiveUI()->gameObject().GetComponent<engine::UiElement>()->AnchoredPosition().y;
    };
    EXPECT_EQ(y(farm), 0.0f);
    // Water was third and now stands in the second place, one spacing below farm; offsets grow
    // downwards as negative y.
    EXPECT_EQ(y(water), -column.widgetSpacing);
}

// A finger on a quest card says what it asks, in the language shown, and the
// words go away after a few seconds; the board never sees that touch.
TEST_F(Quests, ATapOnACardSaysWhatItsQuestAsks) {
    Quest* city = board().CreateQuest(5, TileComponentType::City);
    city->ProgressQuest(2);
    QuestObjectiveUI& card = *city->ObjectiveUI();
    ASSERT_TRUE(card.questAskObj);
    EXPECT_FALSE(card.questAskObj->ActiveSelf());
    const engine::Vec2 at = card.gameObject().GetComponent<engine::UiElement>()->ScreenRect().Center();
    // The finger goes down in one frame and up in the next, at the same point, so the card sees a
    // full tap. Here `engine` is the fixture's member, while `engine::` still names the namespace.
    engine.Input().Submit({0, engine::FingerPhase::Began, at});
    Frame();
    engine.Input().Submit({0, engine::FingerPhase::Ended, at});
    Frame();
    ASSERT_TRUE(card.questAskObj->ActiveSelf());
    EXPECT_NE(card.questAskText->text.find("城"), std::string::npos);
    EXPECT_NE(card.questAskText->text.find(" 3 "), std::string::npos);  // of five, two are made
    EXPECT_NE(card.questAskText->text.find(std::to_string(city->CompleteTileCount)), std::string::npos);
    texts::SetLanguage(texts::Language::English);
    // The words are made when they are shown, so the card is asked again after the change of
    // language.
    card.ShowAsk();
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text.
    EXPECT_EQ(card.questAskText->text.rfind("City quest: join 3 more", 0), 0u) << card.questAskText->text;
    // The language is set for the whole process, so it is put back for the tests that follow.
    texts::SetLanguage(texts::Language::Chinese);
    engine.RunFor(QuestObjectiveUI::AskSeconds + 0.1f);
    EXPECT_FALSE(card.questAskObj->ActiveSelf());
}

// A quest attached to a tile of its own: made under the tile and started.
TEST_F(Quests, ATileCarriesAQuestMadeFromItsTemplate) {
    Tile& tile = PutTile({0, 3}, Kinds({1, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(tile.HasQuest());
    // The template has to be in place before SetQuest, which makes the tile's quest from it.
    tile.questTemplate = &board().questTemplate;
    tile.SetQuest(TileComponentType::Forest, 10, 6, 2);
    ASSERT_TRUE(tile.HasQuest());
    ASSERT_NE(tile.CreatedQuest(), nullptr);
    EXPECT_EQ(tile.CreatedQuest()->transform().Parent(), &tile.transform());
    EXPECT_EQ(tile.CreatedQuest()->QuestType, TileComponentType::Forest);
    // None of the numbers passed is the goal itself: 10, 6 and 2 give a goal of 8.
    EXPECT_EQ(tile.CreatedQuest()->Goal(), 8);
}

}  // namespace
}  // namespace boardtest
