// Leaving and coming back: the board written on focus loss comes back at the
// next start as the same board (tiles, turns, decoration, quests with their
// progress, queue, score); broken quest lists and an empty queue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/LocalDiskSaveManager.h"
#include "board/PlaceableIndicator.h"
#include "engine/MeshRenderer.h"
#include "board/GameManager.h"
#include "framework/ScoreManager.h"

namespace boardtest {
namespace {

using game::board::HexagonHelper;
using game::board::Quest;

// What has to survive for one placed tile. The defaulted comparison covers each field and compares
// yaw exactly, so a restored turn may not drift even by a rounding step.
struct TileState {
    GridIndex cell;
    TileComponentTypes kinds;
    float yaw;
    // Just the number of linked elements is kept, so a lost or an extra link shows up as a
    // different count.
    size_t links;
    std::vector<std::string> pieces;  // the meshes of its decoration
    bool operator==(const TileState&) const = default;
};
struct QuestState {
    TileComponentType type;
    int done, goal, reward;
    std::string label;
    bool operator==(const QuestState&) const = default;
};
// A free cell's indicator: where, whether the hand tile fits, what fits it exactly.
struct IndicatorState {
    GridIndex cell;
    bool disabled;
    TileComponentTypes fits;
    bool operator==(const IndicatorState&) const = default;
};
// It has no comparison of its own: the test compares member by member, so a failure tells which
// part of the board differs.
struct BoardState {
    std::vector<TileState> tiles;
    std::vector<IndicatorState> indicators;  // in creation order
    std::vector<TileComponentTypes> queue;
    std::vector<QuestState> quests;
    int score;
};

// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the namespace
// of the structs. Without them a failed comparison prints raw bytes.
void PrintTo(const TileState& t, std::ostream* os) { *os << "tile (" << t.cell.x << ", " << t.cell.y << ")"; }
void PrintTo(const IndicatorState& i, std::ostream* os) { *os << "indicator (" << i.cell.x << ", " << i.cell.y << ")"; }
void PrintTo(const QuestState& q, std::ostream* os) { *os << "quest " << static_cast<int>(q.type) << " " << q.label; }

class BoardPersistence : public BoardFixture {
protected:
    // The lists keep the order in which the board gives its objects, and vectors compare by
    // position. A restore that brings back the same tiles or quests in another order therefore
    // counts as a difference.
    BoardState Capture() {
        BoardState state;
        for (Tile* tile : board().PlacedTiles()) {
            TileState t{{tile->PlaceX(), tile->PlaceY()}, tile->ComponentTypes(), game::board::ReadYaw(tile->transform()),
                        tile->ElementIndexAndNeighbourType.size(), {}};
            for (auto* mesh : tile->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
                t.pieces.push_back(mesh->Mesh());
            // The order of the child meshes is not part of the board's state, so it is sorted away
            // before comparing.
            std::sort(t.pieces.begin(), t.pieces.end());
            state.tiles.push_back(t);
        }
        for (auto* indicator : board().scene().FindObjectsOfType<game::board::PlaceableIndicator>())
            state.indicators.push_back(
                {indicator->Cell(), indicator->IsIndicatorHasDisabled(), indicator->TileComponentTypes()});
        for (auto& tile : board().TileOrderHolder()->OrderedTiles) state.queue.push_back(tile->ComponentTypes());
        // The initializers follow QuestState's field order: done, goal, then the reward, which the
        // quest holds as CompleteTileCount. The label is read from the card, so the text on the
        // screen is checked along with the numbers.
        for (Quest* quest : board().Quests())
            state.quests.push_back({quest->QuestType, quest->CompletedQuestObjectiveCount, quest->Goal(),
                                    quest->CompleteTileCount, quest->ObjectiveUI()->questCountText->text});
        state.score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()->GameScore();
        return state;
    }
    // Quits through the loading scene, as a restart does, and waits for the new board.
    void ComeBack() {
        // Keeps hold of the old board to tell it from the new one; the reference reads false once
        // that board is gone.
        const engine::Ref<TileManager> before(&board());
        engine.Scenes().LoadScene(content::kLoadingScene);
        // Waits at most 600 frames, ten seconds of game time, so a load that never ends fails the
        // test instead of hanging it. The order of the conditions matters: board() dereferences
        // what it finds, so it may be called only after the search has found a new board.
        for (int i = 0; i < 600 && (before || !engine::FindObjectOfType<TileManager>() || !board().HasStarted()); ++i)
            Frame();
        // Ends just this helper when it fails; the calling test goes on.
        ASSERT_FALSE(before);
        Frame();
    }
    // A reference to the live record. The tests below copy it before they change it, so that they
    // start from valid values in the members they don't set.
    game::ActiveSaveData& Save() { return brenvo_core::Singleton::Get<game::GameManager>()->ActiveSaveData(); }
    // Writes this record as the save file and starts again from it.
    void StartFrom(const game::ActiveSaveData& record) {
        ASSERT_TRUE(game::LocalDiskSaveManager().Save(record));
        ComeBack();
    }
};

// The reward is the same 10 for each quest here, since these tests vary only kind, goal and
// progress.
game::QuestSavedData SavedQuest(int kind, int total, int done) {
    game::QuestSavedData q;
    q.questElementType = kind;
    q.totalQuestCount = total;
    q.completedQuestCount = done;
    q.questTileRewardCount = 10;
    return q;
}

TEST_F(BoardPersistence, RestoredBoardIsTheSameBoard) {
    // Three placements, one of them turned, and two quests part done.
    Quest* forest = board().CreateQuest(8, TileComponentType::Forest);
    board().CreateQuest(6, TileComponentType::City);
    const GridIndex north{0, 1}, northEast{1, 1};
    PutTile(north, Kinds({0, 2, 0, 0, 0, 0}));
    HandTile(Kinds({0, 0, 0, 2, 0, 1}));
    TouchCell(northEast);
    Tap();
    RunFor(0.25f);
    PressPlace();  // turned to 60: forest meets forest
    HandTile(Kinds({3, 3, 2, 2, 1, 1}));
    TouchCell({-1, 0});
    PressPlace();
    // These 2 come on top of the 1 earned by play, giving the 3 checked below. Of the goal of 8, 5
    // are then left, which is the count expected after the restore.
    forest->ProgressQuest(2);
    RunFor(1.0f);
    const BoardState before = Capture();
    // These checks make sure there is something to lose: with no quests, no progress or a zero
    // score, the comparisons further down would prove little.
    ASSERT_EQ(before.quests.size(), 2u);
    ASSERT_EQ(before.quests[0].done, 3);
    ASSERT_GT(before.score, 0);

    engine.SetFocus(false);
    const auto firstSave = game::LocalDiskSaveManager().Load();
    ComeBack();
    const BoardState after = Capture();

    EXPECT_EQ(after.tiles, before.tiles);
    // Made after the last restored tile, the indicators are those play left.
    ASSERT_GT(before.indicators.size(), 6u);
    EXPECT_EQ(after.indicators, before.indicators);
    EXPECT_EQ(after.queue, before.queue);
    EXPECT_EQ(after.quests, before.quests);
    EXPECT_EQ(after.score, before.score);
    // No quest progress from re-placing the saved tiles.
    EXPECT_EQ(board().QuestOf(TileComponentType::Forest)->QuestObjectiveCount, 5);

    // Saving the restored board writes the same record again, turns included.
    engine.SetFocus(false);
    const auto secondSave = game::LocalDiskSaveManager().Load();
    ASSERT_TRUE(firstSave && secondSave);
    // The file text also covers members of the record that BoardState does not capture.
    EXPECT_EQ(game::LocalDiskSaveManager::ToFileText(*secondSave), game::LocalDiskSaveManager::ToFileText(*firstSave));
}

// A launch from a file read as it stands does not write it again: the same
// file stays, and the first move is journaled after it and restored with it.
TEST_F(BoardPersistence, ALaunchFromAFileReadAsItStandsLeavesItAndJournalsTheNextMove) {
    HandTile(Kinds({3, 3, 2, 2, 1, 1}));
    TouchCell({0, 1});
    PressPlace();
    RunFor(0.5f);
    engine.SetFocus(false);
    engine.SetFocus(true);
    // The assertion sits in a lambda, so a failure leaves the lambda and not the test.
    auto waitForSaves = [this] { ASSERT_TRUE(brenvo_core::Singleton::Get<game::GameManager>()->InGameSaveManager()->WaitForBackgroundSave()); };
    // The file must have landed before its inode is read, or a late write would look like one made
    // by the launch.
    waitForSaves();
    const std::string path = game::LocalDiskSaveManager::GetInGameSaveDataPath();
    struct stat before {}, after {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ComeBack();
    waitForSaves();
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // A save puts a new file in place of the old one, so an unchanged inode number shows that no
    // write took place, even one with the same contents.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file read was written again";
    // The start tile and the one placed above.
    ASSERT_EQ(board().PlacedTileCount(), 2u);

    HandTile(Kinds({1, 1, 1, 2, 2, 2}));
    TouchCell({0, -1});
    PressPlace();
    RunFor(0.5f);
    waitForSaves();
    ASSERT_EQ(board().PlacedTileCount(), 3u);
    // The focus is not lost again after the second move, so that move can be on disk only through
    // what play itself wrote. The loaded record must equal the live one.
    const auto restored = game::LocalDiskSaveManager().Load();
    ASSERT_TRUE(restored);
    EXPECT_EQ(game::LocalDiskSaveManager::ToFileText(*restored), game::LocalDiskSaveManager::ToFileText(Save()));
}

// A saved quest list and the kinds expected to be left of it, in saved order.
struct BrokenQuests {
    const char* what;
    std::vector<game::QuestSavedData> saved;
    std::vector<TileComponentType> kept;
};
void PrintTo(const BrokenQuests& c, std::ostream* os) { *os << c.what; }

class BrokenQuestList : public BoardPersistence, public ::testing::WithParamInterface<BrokenQuests> {};

TEST_P(BrokenQuestList, KeepsTheValidQuestsAndNamesTheOthers) {
    game::ActiveSaveData record = Save();
    record.isTutorialComplete = true;
    // The members run as in the file: element indexes, element kinds, angle, x, y, quest flag.
    // This is a lone start tile on cell (0, 0).
    record.placedTileDataList = {game::PlacedTileData{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 0, 0, 0, false}};
    record.orderedTileDataList = {game::OrderedTileData{{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}}};
    record.questDataList = GetParam().saved;
    // Drops the warnings of the fixture's own first start, since those after the restart are
    // counted.
    log.Clear();
    StartFrom(record);

    std::vector<TileComponentType> kept;
    for (Quest* quest : board().Quests()) kept.push_back(quest->QuestType);
    EXPECT_EQ(kept, GetParam().kept);
    const auto warnings = log.Warnings();
    // Each dropped quest gives exactly one warning that mentions a quest. For the list of four, 4
    // saved less 3 kept makes 1; for the negative counts, 3 less 1 makes 2.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("quest") != std::string::npos; }),
              static_cast<long>(GetParam().saved.size() - GetParam().kept.size()));
    EXPECT_NE(board().CurrentTile(), nullptr);  // the board still loads
}

const auto F = SavedQuest;
// Kinds 1 to 5 are Farm, Forest, City, Road and Water, and the arguments are kind, goal and
// progress. In the last list 7 of 5 is dropped while 2 of 6 stays; in the list of four the fourth
// goes only because three are already kept.
INSTANTIATE_TEST_SUITE_P(
    Lists, BrokenQuestList,
    ::testing::Values(BrokenQuests{"four", {F(1, 5, 0), F(2, 5, 1), F(3, 5, 2), F(4, 5, 3)},
                                   {TileComponentType::Farm, TileComponentType::Forest, TileComponentType::City}},
                      BrokenQuests{"two of one kind", {F(2, 5, 1), F(2, 9, 0)}, {TileComponentType::Forest}},
                      BrokenQuests{"kind outside 1 to 5", {F(0, 5, 0), F(6, 5, 0), F(5, 5, 0)}, {TileComponentType::Water}},
                      BrokenQuests{"negative counts", {F(1, -5, 0), F(2, 5, -1), F(3, 5, 1)}, {TileComponentType::City}},
                      BrokenQuests{"progress past the goal", {F(1, 5, 7), F(4, 6, 2)}, {TileComponentType::Road}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest allows just letters, digits and underscores in the name of a parameterized
        // test.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(BoardPersistence, SavedQuestShowsItsProgressAndNeedsTheRest) {
    game::ActiveSaveData record = Save();
    record.isTutorialComplete = true;
    record.placedTileDataList = {game::PlacedTileData{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 0, 0, 0, false}};
    record.orderedTileDataList = {game::OrderedTileData{{0, 1, 2, 3, 4, 5}, {2, 2, 2, 2, 2, 2}}};
    record.questDataList = {SavedQuest(2, 8, 3)};
    StartFrom(record);
    Quest* quest = board().QuestOf(TileComponentType::Forest);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->ObjectiveUI()->questCountText->text, "3/8");
    // Counts what is still needed and not the goal: 8 less the 3 already done.
    EXPECT_EQ(quest->QuestObjectiveCount, 5);
    EXPECT_TRUE(log.Warnings().empty());
}

// With nothing left to place, the restart must go straight to the end screen. No tile is in hand
// then, so the fixture's current() must not be called here.
TEST_F(BoardPersistence, BoardSavedWithAnEmptyQueueReopensOnTheEndScreen) {
    game::ActiveSaveData record = Save();
    record.isTutorialComplete = true;
    record.placedTileDataList = {game::PlacedTileData{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 0, 0, 0, false},
                                 game::PlacedTileData{{0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}, 0, 0, 1, false}};
    record.orderedTileDataList.clear();
    StartFrom(record);
    EXPECT_TRUE(ui().gameEndUI->ActiveSelf());
    EXPECT_EQ(ui().placedTileCount->text, "2");
    EXPECT_EQ(board().CurrentTile(), nullptr);
}

}  // namespace
}  // namespace boardtest
