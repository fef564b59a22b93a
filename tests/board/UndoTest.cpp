// The undo of the last placement on the real game scene: after a press of
// the place button a rewarded video takes the board one step back, with the
// tile, the score, the links, the quests and the queue as before the press.
// The save journal follows it: after undos and moves, a kill and a restart
// bring back what a whole save would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "TestFiles.h"
#include "board/LocalDiskSaveManager.h"
#include "board/SaveJournal.h"
#include "board/Quest.h"
#include "board/ScoreCalculator.h"
#include "board/UndoAdReward.h"
#include "framework/ScoreManager.h"
#include "monetization/AdsManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/MonetizationFixture.h"
#include "monetization/PublisherExtension.h"

namespace {

using boardtest::Kinds;
using game::board::GridIndex;
using game::board::HexagonHelper;
using game::board::TileComponentType;
using game::board::TileComponentTypes;

// Everything of the board an undo must give back, in comparable form.
struct BoardState {
    std::set<std::pair<int, int>> placed;
    std::set<std::pair<int, int>> freeCells;
    std::vector<TileComponentTypes> queue;
    std::vector<std::string> quests;  // kind, done, goal
    std::int32_t score = 0;
    std::int32_t areaScore = 0;  // a score wave from the neighbour's forest: the links
    TileComponentTypes hand{};
    bool operator==(const BoardState&) const = default;
};

class Undo : public boardtest::BoardFixture {
protected:
    const GridIndex forestTile{0, 1};
    const GridIndex cell{0, 2};  // north of the forest tile

    Undo() {
        brenvo_core::PublisherEvents::UseBackend(analytics);
        PutTile(forestTile, Kinds({2, 2, 2, 2, 2, 2}));
        HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    }
    ~Undo() override { brenvo_core::PublisherEvents::UseBackend(nullptr); }

    BoardState State() {
        RunFor(0.5f);  // score guards of earlier waves have run out
        BoardState state;
        for (const game::board::Tile* tile : board().PlacedTiles()) state.placed.insert({tile->PlaceX(), tile->PlaceY()});
        for (const game::board::Tile* tile : board().PlacedTiles())
            for (int e = 0; e < 6; ++e) {
                const GridIndex n = HexagonHelper::Neighbour({tile->PlaceX(), tile->PlaceY()}, e);
                if (board().IndicatorAt(n)) state.freeCells.insert({n.x, n.y});
            }
        for (const auto& queued : board().TileOrderHolder()->OrderedTiles) state.queue.push_back(queued->ComponentTypes());
        for (const game::board::Quest* quest : board().Quests())
            state.quests.push_back(std::to_string(static_cast<int>(quest->QuestType)) + " " +
                                   std::to_string(quest->CompletedQuestObjectiveCount) + "/" +
                                   std::to_string(quest->Goal()));
        state.score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()->GameScore();
        game::board::ScoreCalculator wave;
        board().TileAt(forestTile)->ComponentAt(0)->GiveScore(wave, this, {});
        state.areaScore = wave.GetScore();
        RunFor(0.5f);
        state.hand = current().ComponentTypes();
        return state;
    }
    void PlaceOnCell() { PlaceOn(cell); }
    void PlaceOn(const GridIndex& where) {
        TouchCell(where);
        RunFor(0.3f);
        PressPlace();
        Frame();
        ASSERT_NE(board().TileAt(where), nullptr);
    }
    void WatchUndoVideo() {
        ASSERT_TRUE(ui().IsUndoButtonShown());
        ui().OnUndoButtonClicked.Raise(&ui());
        ASSERT_NE(ads().CurrentAdReward(), nullptr);
        ads().CurrentAdReward()->OnReward();
        Frame();
    }
    game::AdsManager& ads() { return *game::AdsManager::Instance(); }
    int Events(const std::string& name) const {
        int n = 0;
        for (const std::string& call : analytics->calls) n += call.rfind("event " + name + " ", 0) == 0;
        return n;
    }

    std::shared_ptr<monetizationtest::RecordingAnalytics> analytics =
        std::make_shared<monetizationtest::RecordingAnalytics>();
};

TEST_F(Undo, AWatchedVideoPutsTileScoreLinksQuestsAndQueueBackAsBeforeThePress) {
    // A forest quest the placement completes: ten reward tiles, and the quest gone.
    board().CreateQuest(1, TileComponentType::Forest);
    const BoardState before = State();
    PlaceOnCell();
    EXPECT_EQ(board().QuestOf(TileComponentType::Forest), nullptr);
    const BoardState placed = State();
    ASSERT_NE(placed, before);
    EXPECT_GT(placed.score, before.score);
    EXPECT_EQ(placed.queue.size(), before.queue.size() - 1 + 10);

    ASSERT_TRUE(ui().IsUndoButtonShown());
    ui().OnUndoButtonClicked.Raise(&ui());
    game::IAdReward* reward = ads().CurrentAdReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetRewardName(), game::board::UndoAdReward::RewardName);
    reward->OnReward();
    Frame();
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(ui().IsUndoButtonShown());
    EXPECT_EQ(Events("undo_placement"), 1);
    // The saved part follows: the next save writes the board as it is now.
    EXPECT_EQ(brenvo_core::Singleton::Get<game::GameManager>()->ActiveSaveData().placedTileDataList.size(),
              before.placed.size());

    reward->OnReward();  // a late second answer takes nothing more back
    Frame();
    EXPECT_EQ(State(), before);
    // The tile can be placed again, and scores as before.
    PlaceOnCell();
    EXPECT_EQ(State().score, placed.score);
}

TEST_F(Undo, IsOfferedOnlyUntilTheNextPickAndAFailedVideoChangesNothing) {
    PlaceOnCell();
    const BoardState placed = State();
    ASSERT_TRUE(ui().IsUndoButtonShown());
    ui().OnUndoButtonClicked.Raise(&ui());
    ads().CurrentAdReward()->OnRewardFailed();
    Frame();
    EXPECT_EQ(State(), placed);
    EXPECT_EQ(Events("undo_placement_failed_or_skipped"), 1);
    EXPECT_TRUE(ui().IsUndoButtonShown());  // it may be tried again

    TouchCell({-1, 0});  // the player moves on
    EXPECT_FALSE(ui().IsUndoButtonShown());
    EXPECT_FALSE(board().CanUndoPlacement());
}

// What a restart must bring back, in comparable form.
struct SavedGame {
    std::vector<std::string> tiles;  // cell, kinds, turn
    std::vector<TileComponentTypes> queue;
    std::vector<std::string> quests;  // kind, done, goal, reward
    std::int32_t score = 0;
    bool operator==(const SavedGame&) const = default;
};

void PrintTo(const SavedGame& g, std::ostream* os) {
    *os << g.tiles.size() << " tiles, " << g.queue.size() << " queued, " << g.quests.size() << " quests, score " << g.score;
}

SavedGame Playing(const game::board::TileManager& board) {
    SavedGame game;
    for (const game::board::Tile* tile : board.PlacedTiles()) {
        std::string text = std::to_string(tile->PlaceX()) + "," + std::to_string(tile->PlaceY()) + " ";
        for (TileComponentType kind : tile->ComponentTypes()) text += std::to_string(static_cast<int>(kind));
        text += " " + std::to_string(tile->PlacedRecord().tileAngle);
        game.tiles.push_back(text);
    }
    for (const auto& queued : board.TileOrderHolder()->OrderedTiles) game.queue.push_back(queued->ComponentTypes());
    for (const game::board::Quest* quest : board.Quests())
        game.quests.push_back(std::to_string(static_cast<int>(quest->QuestType)) + " " +
                              std::to_string(quest->CompletedQuestObjectiveCount) + "/" + std::to_string(quest->Goal()) +
                              " " + std::to_string(quest->CompleteTileCount));
    game.score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()->GameScore();
    return game;
}

// Undos between moves, quest rewards among them (the placement that
// completes a quest takes the queue's head and adds the reward tiles in one
// move); then the app is killed. The save file with its journal holds, byte
// for byte, what a whole save of that moment writes, and a restart from them
// brings back the same board, score, queue and quests.
TEST_F(Undo, AfterUndosAndMovesTheJournalHoldsWhatAWholeSaveWrites) {
    board().CreateQuest(1, TileComponentType::Forest);
    PlaceOnCell();  // completes the quest
    WatchUndoVideo();
    PlaceOnCell();  // and again
    auto freeCellNextTo = [this](const GridIndex& at) {
        for (int e = 0; e < 6; ++e)
            if (const GridIndex n = HexagonHelper::Neighbour(at, e); !board().TileAt(n) && board().IndicatorAt(n)) return n;
        return at;
    };
    PlaceOn(freeCellNextTo({0, 0}));
    WatchUndoVideo();
    PlaceOn(freeCellNextTo({0, 0}));
    // The last move before the kill completes a quest too: forest by forest.
    board().CreateQuest(1, TileComponentType::Forest);
    HandTile(Kinds({2, 2, 2, 2, 2, 2}));
    const size_t queued = board().TileOrderHolder()->OrderedTiles.size();
    PlaceOn(freeCellNextTo(cell));
    ASSERT_EQ(board().TileOrderHolder()->OrderedTiles.size(), queued - 1 + 10);
    RunFor(1.0f);
    game::LocalDiskSaveManager* saves = brenvo_core::Singleton::Get<game::GameManager>()->InGameSaveManager();
    ASSERT_TRUE(saves->WaitForBackgroundSave());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    const SavedGame playing = Playing(board());

    // Killed here: the files as the next start finds them.
    const std::string savePath = game::LocalDiskSaveManager::GetInGameSaveDataPath();
    const std::string journalPath = game::SaveJournal::PathFor(savePath);
    const std::string savedText = testsupport::ReadFile(savePath);
    const std::string journal = testsupport::ReadFile(journalPath);
    std::optional<game::ActiveSaveData> folded = game::LocalDiskSaveManager::FromFileText(savedText);
    ASSERT_TRUE(folded);
    const game::SaveJournal::ReadResult read =
        game::SaveJournal::Read(journal, game::SaveJournal::MarkOf(savedText), *folded);
    EXPECT_TRUE(read.problem.empty()) << read.problem;
    EXPECT_TRUE(read.followsSave);
    EXPECT_GE(read.applied, 6) << "the moves and undos went to the journal";

    // What a whole save writes of the same moment, the one focus loss makes.
    engine.SetFocus(false);
    ASSERT_TRUE(saves->WaitForBackgroundSave());
    engine.SetFocus(true);
    EXPECT_EQ(game::LocalDiskSaveManager::ToFileText(*folded), testsupport::ReadFile(savePath));

    // The start after the kill reads the file and the journal.
    std::ofstream(savePath, std::ios::binary | std::ios::trunc) << savedText;
    std::ofstream(journalPath, std::ios::binary | std::ios::trunc) << journal;
    const engine::Ref<game::board::TileManager> before(&board());
    engine.Scenes().LoadScene(content::kLoadingScene);
    for (int i = 0; i < 600 && (before || !engine::FindObjectOfType<game::board::TileManager>() || !board().HasStarted());
         ++i)
        Frame();
    ASSERT_FALSE(before);
    Frame();
    EXPECT_EQ(Playing(board()), playing);
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

constexpr char kUndoOff[] = R"({"v0_enable_undo_placement": false})";

TEST_F(Undo, ARemoteKeySwitchesItOff) {
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(kUndoOff, "test"));
    PlaceOnCell();
    EXPECT_FALSE(ui().IsUndoButtonShown());
    EXPECT_FALSE(board().CanUndoPlacement());
    brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
}

}  // namespace
