// The save after a move: what it changed goes to the journal beside the save
// file, and a restore brings it in. A restore of file and journal equals a
// restore of the whole record saved at once; a journal cut or damaged
// anywhere is read up to its last whole entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestDataDir.h"
#include "board/LocalDiskSaveManager.h"
#include "board/SaveJournal.h"
#include "board/SaveJournalWriter.h"
#include "engine/BackgroundFileWriter.h"
#include "engine/Log.h"

namespace {

using game::ActiveSaveData;
using game::LocalDiskSaveManager;
using game::RecordChange;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string SavePath() { return LocalDiskSaveManager::GetInGameSaveDataPath(); }
std::string JournalPath() { return game::SaveJournal::PathFor(SavePath()); }

// The record as a fresh manager restores it from the data folder.
std::string Restored() {
    const std::optional<ActiveSaveData> data = LocalDiskSaveManager().Load();
    return data ? LocalDiskSaveManager::ToFileText(*data) : "nothing";
}

game::PlacedTileData TileAt(int x, int y, int kind) {
    return {{0, 1, 2, 3, 4, 5}, {kind, kind, 0, 1, 2, 3}, 60.0f * static_cast<float>(kind % 6), x, y, false};
}

// A game's moves, as the board changes the record: each says what it changed.
class Moves {
public:
    ActiveSaveData record;

    // A placement that completes a quest also brings reward tiles to the
    // queue's end, in the same move.
    RecordChange Place(int n, int rewardTiles = 0) {
        record.placedTileDataList.push_back(TileAt(n, -n, n % 6));
        RecordChange change = Keep(record.placedTileDataList.size() - 1);
        // The tile came from the queue's front.
        if (!record.orderedTileDataList.empty()) {
            record.orderedTileDataList.erase(record.orderedTileDataList.begin());
            change.orderedFrom = 1;
            change.orderedKept = record.orderedTileDataList.size();
        }
        for (int i = 0; i < rewardTiles; ++i)
            record.orderedTileDataList.push_back({{0, 1, 2, 3, 4, 5}, {(n + i) % 4, 2, 2, 3, 3, 1}});
        record.score += 10 + n;
        return change;
    }
    RecordChange Undo() {
        record.placedTileDataList.pop_back();
        return Keep(record.placedTileDataList.size());
    }
    RecordChange Reward(int tiles) {
        const RecordChange change = Keep(record.placedTileDataList.size());
        for (int i = 0; i < tiles; ++i) record.orderedTileDataList.push_back({{0, 1, 2, 3, 4, 5}, {i % 4, 1, 1, 2, 2, 3}});
        record.questDataList = {{2, 6, tiles % 6, 3}};
        record.zoneSaveDataList = {{"zone-" + std::to_string(tiles), "", true, tiles, false}};
        return change;
    }

private:
    RecordChange Keep(size_t placed) const {
        return {placed, 0, record.orderedTileDataList.size()};
    }
};

class SaveJournalTest : public ::testing::Test {
protected:
    SaveJournalTest() { testsupport::FreshDataDir("journal"); }
    engine::LogCapture log;

    // A small board saved whole through `manager`, landed on disk.
    static ActiveSaveData SaveTwoTiles(LocalDiskSaveManager& manager) {
        ActiveSaveData played;
        played.isTutorialComplete = true;
        played.placedTileDataList = {TileAt(0, 0, 0), TileAt(1, 0, 1)};
        EXPECT_TRUE(manager.Save(played));
        EXPECT_TRUE(manager.WaitForBackgroundSave());
        return played;
    }
};

// A move that does not fit the worker's copy loses track of the moves; a
// whole save after it mends that, and the save counts as made.
TEST_F(SaveJournalTest, AWholeSaveAfterAMoveThatDidNotFitCountsAsMade) {
    Moves moves;
    moves.record.isTutorialComplete = true;
    moves.record.placedTileDataList = {TileAt(0, 0, 0)};
    engine::BackgroundFileWriter worker;  // as the game runs it: every write on the one worker
    LocalDiskSaveManager manager;
    manager.UseBackgroundWriter(&worker);
    ASSERT_TRUE(manager.Save(moves.record));
    manager.SaveMove(moves.record, {moves.record.placedTileDataList.size() + 5, 0, 0});  // names tiles it has not
    moves.Place(1);
    EXPECT_TRUE(manager.Save(moves.record));
    EXPECT_TRUE(manager.WaitForBackgroundSave());
    EXPECT_EQ(Restored(), LocalDiskSaveManager::ToFileText(moves.record));
}

// A whole save of the record the file already holds (quit right after the
// focus-loss save) writes nothing: the file, its journal and the save before
// it stay as they are, so the previous generation is still an older board.
// Moves journaled since are folded in as ever.
TEST_F(SaveJournalTest, AWholeSaveOfTheRecordOnDiskWritesNothing) {
    Moves moves;
    moves.record.isTutorialComplete = true;
    moves.record.placedTileDataList = {TileAt(0, 0, 0)};
    engine::BackgroundFileWriter worker;
    LocalDiskSaveManager manager;
    manager.UseBackgroundWriter(&worker);
    ASSERT_TRUE(manager.Save(moves.record));
    const std::string first = LocalDiskSaveManager::ToFileText(moves.record);
    moves.Place(1);
    const std::string second = LocalDiskSaveManager::ToFileText(moves.record);
    ASSERT_TRUE(manager.Save(moves.record));  // focus loss
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    const std::string journal = ReadFile(JournalPath());
    for (int quit = 0; quit < 2; ++quit) EXPECT_TRUE(manager.Save(moves.record));  // focus loss again, then quit
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    EXPECT_EQ(ReadFile(SavePath()), second);
    EXPECT_EQ(ReadFile(JournalPath()), journal);
    EXPECT_EQ(ReadFile(LocalDiskSaveManager::GetPreviousSavePath()), first) << "the file was written again";
    EXPECT_EQ(Restored(), second);
    // A move since, then quit: the file is written whole with it.
    manager.SaveMove(moves.record, moves.Place(2));
    ASSERT_TRUE(manager.Save(moves.record));
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    EXPECT_EQ(ReadFile(SavePath()), LocalDiskSaveManager::ToFileText(moves.record));
    EXPECT_EQ(ReadFile(LocalDiskSaveManager::GetPreviousSavePath()), second);
}

TEST_F(SaveJournalTest, RestoreOfFileAndJournalEqualsRestoreOfTheWholeRecord) {
    Moves moves;
    moves.record.isTutorialComplete = true;
    moves.record.placedTileDataList = {TileAt(0, 0, 0)};
    for (int i = 0; i < 20; ++i) moves.record.orderedTileDataList.push_back({{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}});
    LocalDiskSaveManager manager;
    ASSERT_TRUE(manager.Save(moves.record));
    // Past a whole write the worker makes on its own.
    int saved = 0;
    auto save = [&](const RecordChange& change) {
        manager.SaveMove(moves.record, change);
        ++saved;
    };
    for (int n = 1; n <= game::SaveJournalWriter::kEntriesPerFold + 40; ++n) {
        RecordChange change = moves.Place(n, n % 13 == 0 ? 4 : 0);
        if (n % 7 == 0) {
            save(change);
            change = moves.Undo();
        }
        if (n % 11 == 0) {
            save(change);
            change = moves.Reward(n % 5 + 1);
        }
        save(change);
    }
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    const std::string whole = LocalDiskSaveManager::ToFileText(moves.record);
    EXPECT_TRUE(Restored() == whole) << "the restored record differs from the one saved";
    // The file was written whole at every kEntriesPerFold-th move; the journal holds the moves since.
    const std::string journal = ReadFile(JournalPath());
    size_t entries = 0;
    for (size_t at = journal.find("\nentry "); at != std::string::npos; at = journal.find("\nentry ", at + 1)) ++entries;
    EXPECT_EQ(entries, static_cast<size_t>(saved % game::SaveJournalWriter::kEntriesPerFold));

    // A whole save after the moves: the journal before it is not read again.
    moves.record.score = 1;
    ASSERT_TRUE(manager.Save(moves.record));
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    EXPECT_EQ(Restored(), LocalDiskSaveManager::ToFileText(moves.record));
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings()[0];
}

TEST_F(SaveJournalTest, CutOrDamagedJournalIsReadToItsLastWholeEntry) {
    Moves moves;
    moves.record.placedTileDataList = {TileAt(0, 0, 0)};
    moves.record.orderedTileDataList = {{{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}}};
    LocalDiskSaveManager manager;
    ASSERT_TRUE(manager.Save(moves.record));
    std::vector<std::string> after{LocalDiskSaveManager::ToFileText(moves.record)};  // the record after each entry
    for (int step = 0; step < 3; ++step) {
        const RecordChange change = step == 1 ? moves.Reward(3) : moves.Place(step + 1);
        manager.SaveMove(moves.record, change);
        after.push_back(LocalDiskSaveManager::ToFileText(moves.record));
    }
    ASSERT_TRUE(manager.WaitForBackgroundSave()) << (log.Errors().empty() ? "" : log.Errors()[0]);
    const std::string journal = ReadFile(JournalPath());
    std::vector<size_t> entryEnds;  // where each entry ends in the journal
    for (size_t at = journal.find("\nentry "); at != std::string::npos; at = journal.find("\nentry ", at + 1))
        entryEnds.push_back(at + 1);
    entryEnds.push_back(journal.size());
    ASSERT_EQ(entryEnds.size(), 4u);  // the header's end, then three entries
    auto wholeEntriesBefore = [&](size_t at) {
        size_t whole = 0;
        while (whole + 1 < entryEnds.size() && entryEnds[whole + 1] <= at) ++whole;
        return whole;
    };

    const std::string saveText = ReadFile(SavePath());
    const ActiveSaveData saved = *LocalDiskSaveManager::FromFileText(saveText);
    auto read = [&](const std::string& text) {
        ActiveSaveData record = saved;
        const game::SaveJournal::ReadResult result = game::SaveJournal::Read(text, game::SaveJournal::MarkOf(saveText), record);
        return std::make_pair(LocalDiskSaveManager::ToFileText(record), result);
    };
    for (size_t at = 0; at <= journal.size(); ++at) {
        const auto [record, result] = read(journal.substr(0, at));
        ASSERT_EQ(record, after[wholeEntriesBefore(at)]) << "journal cut at byte " << at;
        EXPECT_EQ(result.problem.empty(), at == journal.size() || at == entryEnds[wholeEntriesBefore(at)]) << at;
    }
    for (size_t at = 0; at < journal.size(); ++at) {
        std::string damaged = journal;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        const auto [record, result] = read(damaged);
        ASSERT_EQ(record, after[wholeEntriesBefore(at)]) << "journal damaged at byte " << at;
    }
    // Through the save manager: the save file itself stays, and the cut is said.
    std::ofstream(JournalPath(), std::ios::binary | std::ios::trunc) << journal.substr(0, journal.size() - 5);
    EXPECT_EQ(Restored(), after[2]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Save journal"));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

// What a kill leaves at each step of a whole save that follows a journaled
// move (the file: a temporary, the save before kept, the rename; then the
// journal's first line written over the old journal in place), restored
// the way a start restores: never an older board than the disk holds, never a new game.
TEST_F(SaveJournalTest, EveryStateAKillLeavesRestoresTheNewestBoardOnDisk) {
    Moves moves;
    moves.record.isTutorialComplete = true;
    moves.record.placedTileDataList = {TileAt(0, 0, 0)};
    LocalDiskSaveManager manager;
    ASSERT_TRUE(manager.Save(moves.record));
    const std::string first = ReadFile(SavePath());
    manager.SaveMove(moves.record, moves.Place(1));
    ASSERT_TRUE(manager.WaitForBackgroundSave());
    const std::string firstJournal = ReadFile(JournalPath());  // follows first: one move
    const std::string moved = LocalDiskSaveManager::ToFileText(moves.record);
    moves.Place(2);
    ASSERT_TRUE(manager.Save(moves.record));
    const std::string second = ReadFile(SavePath());
    const std::string secondJournal = ReadFile(JournalPath());
    ASSERT_NE(firstJournal, secondJournal);

    const std::string none = "\x01";  // the file is not there
    struct State {
        const char* when;
        std::string save, previous, temporary, journal, restored;
    };
    const State states[] = {
        {"the temporary half written", first, none, second.substr(0, second.size() / 2), firstJournal, moved},
        {"the save before kept, not yet renamed", first, first, second, firstJournal, moved},
        {"kept by moving it (no hard links), not yet renamed", none, first, second, firstJournal, moved},
        {"renamed, the old journal still there", second, first, none, firstJournal, second},
        {"the old journal emptied in place", second, first, none, "", second},
        {"the new first line half written", second, first, none, secondJournal.substr(0, 12), second},
        {"done", second, first, none, secondJournal, second},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.when);
        const std::pair<std::string, const std::string*> files[] = {{SavePath(), &state.save},
                                                                     {LocalDiskSaveManager::GetPreviousSavePath(), &state.previous},
                                                                     {SavePath() + ".tmp", &state.temporary},
                                                                     {JournalPath(), &state.journal}};
        for (const auto& [path, text] : files) {
            std::filesystem::remove(path);
            if (*text != none) std::ofstream(path, std::ios::binary) << *text;
        }
        engine::LogCapture restoreLog;
        EXPECT_EQ(Restored(), state.restored);
        EXPECT_TRUE(restoreLog.Errors().empty()) << restoreLog.Errors()[0];
    }
}

// A move that cannot be written is told, the last good save stays, and the
// next move that can be written saves everything.
TEST_F(SaveJournalTest, FailedMoveIsReportedAndTheNextWriteCatchesUp) {
    Moves moves;
    LocalDiskSaveManager manager;
    ASSERT_TRUE(manager.Save(moves.record));
    manager.SaveMove(moves.record, moves.Place(1));
    ASSERT_TRUE(manager.WaitForBackgroundSave());

    // Folders where the journal and the file's temporary copy go: every write fails.
    std::filesystem::remove(JournalPath());
    std::filesystem::create_directory(JournalPath());
    std::filesystem::create_directory(SavePath() + ".tmp");
    manager.SaveMove(moves.record, moves.Place(2));
    EXPECT_FALSE(manager.WaitForBackgroundSave());
    EXPECT_FALSE(manager.Result()->LastSucceeded());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Could not write the save"), std::string::npos) << log.Errors()[0];

    EXPECT_TRUE(LocalDiskSaveManager::FromFileText(ReadFile(SavePath())));  // the last good file stays

    std::filesystem::remove(JournalPath());
    std::filesystem::remove(SavePath() + ".tmp");
    manager.SaveMove(moves.record, moves.Place(3));
    EXPECT_TRUE(manager.WaitForBackgroundSave());
    EXPECT_TRUE(manager.Result()->LastSucceeded());
    EXPECT_EQ(Restored(), LocalDiskSaveManager::ToFileText(moves.record));
}

// A save tells its own write, not the one before, and each manager its own
// writes: a failed write is not reported as made (at once it says so; queued
// on the worker, it is logged there and the result tells it), a write that
// lands after a failed one is not reported as failed, and another manager's
// writes change neither.
TEST_F(SaveJournalTest, ASaveTellsItsOwnWriteAndEachManagerItsOwn) {
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "queued on the file worker" : "written at once");
        testsupport::FreshDataDir("journal");
        engine::LogCapture capture;
        engine::BackgroundFileWriter worker;
        LocalDiskSaveManager manager, other;
        if (onWorker) {
            manager.UseBackgroundWriter(&worker);
            other.UseBackgroundWriter(&worker);
        }
        const std::string blocker = SavePath() + ".tmp";  // a folder where the file's new copy goes: whole writes fail
        ActiveSaveData record;
        std::filesystem::create_directory(blocker);
        EXPECT_EQ(manager.Save(record), onWorker) << "false only when the write is known to have failed";
        EXPECT_FALSE(manager.WaitForBackgroundSave());
        EXPECT_FALSE(manager.Result()->LastSucceeded());
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find("Could not write the save file"), std::string::npos) << capture.Errors()[0];

        std::filesystem::remove(blocker);
        record.score = 1;
        EXPECT_TRUE(manager.Save(record)) << "this write lands";
        EXPECT_TRUE(manager.WaitForBackgroundSave());
        EXPECT_EQ(ReadFile(SavePath()), LocalDiskSaveManager::ToFileText(record));

        std::filesystem::create_directory(blocker);
        record.score = 2;
        other.Save(record);
        EXPECT_FALSE(other.WaitForBackgroundSave());
        EXPECT_FALSE(other.Result()->LastSucceeded());
        EXPECT_TRUE(manager.Result()->LastSucceeded()) << "another manager's write";
        EXPECT_TRUE(manager.WaitForBackgroundSave()) << "another manager's write";
    }
}

// Which file stands at path (0: none): a whole write puts a new one there.
ino_t FileAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A launch that read the newest file as it stands does not write it again
// (the save before it stays an older board), and the moves after it are
// journaled after that file. Where what was read is not what the file holds,
// or there is none, the launch writes it whole.
TEST_F(SaveJournalTest, ALaunchWritesTheFileOnlyWhenWhatItReadIsNotWhatTheFileHolds) {
    ActiveSaveData older;
    older.isTutorialComplete = true;
    older.placedTileDataList = {TileAt(0, 0, 0)};
    older.orderedTileDataList = {{{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}}, {{0, 1, 2, 3, 4, 5}, {2, 2, 1, 1, 3, 3}}};
    ActiveSaveData newest = older;
    newest.placedTileDataList.push_back(TileAt(1, 0, 2));
    const struct {
        const char* name;
        std::function<void()> change;  // to the files a game left: the newest file and its journal, the save before
        bool written;
    } cases[] = {
        {"as the game left them", [] {}, false},
        {"no journal", [] { std::filesystem::remove(JournalPath()); }, false},
        {"a journal after another file",
         [] { std::ofstream(JournalPath(), std::ios::binary) << game::SaveJournal::Header(game::SaveJournal::MarkOf("other")); },
         false},
        {"a journal cut in its first entry",
         [] { std::ofstream(JournalPath(), std::ios::binary | std::ios::app) << "entry 12"; }, false},
        {"a move journaled after the file",
         [&] {
             LocalDiskSaveManager game;
             Moves moves{*game.Load()};
             game.FollowLoadedFile(moves.record);
             game.SaveMove(moves.record, moves.Place(5));
             ASSERT_TRUE(game.WaitForBackgroundSave());
         },
         true},
        {"an item dropped",
         [&] {
             ActiveSaveData damaged = newest;
             damaged.score = -5;
             std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << LocalDiskSaveManager::ToFileText(damaged);
             std::filesystem::remove(JournalPath());
         },
         true},
        {"only the save before", [] { std::filesystem::remove(SavePath()); }, true},
        {"no file",
         [] {
             for (const std::string& path : {SavePath(), JournalPath(), LocalDiskSaveManager::GetPreviousSavePath()})
                 std::filesystem::remove(path);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FreshDataDir("journal");
        {
            LocalDiskSaveManager game;
            ASSERT_TRUE(game.Save(older));
            ASSERT_TRUE(game.Save(newest));
        }
        c.change();
        const std::string previous = ReadFile(LocalDiskSaveManager::GetPreviousSavePath());
        const ino_t file = FileAt(SavePath());

        engine::BackgroundFileWriter worker;
        LocalDiskSaveManager launch;
        launch.UseBackgroundWriter(&worker);
        Moves moves{launch.Load().value_or(ActiveSaveData())};
        if (!launch.FollowLoadedFile(moves.record)) {
            ASSERT_TRUE(launch.Save(moves.record));
        }
        ASSERT_TRUE(launch.WaitForBackgroundSave());
        EXPECT_EQ(FileAt(SavePath()) != file, c.written);
        if (!c.written) {
            EXPECT_EQ(ReadFile(LocalDiskSaveManager::GetPreviousSavePath()), previous);
        }
        EXPECT_EQ(Restored(), LocalDiskSaveManager::ToFileText(moves.record));
        // The moves after are restored with it.
        launch.SaveMove(moves.record, moves.Place(9));
        launch.SaveMove(moves.record, moves.Reward(2));
        ASSERT_TRUE(launch.WaitForBackgroundSave());
        EXPECT_EQ(Restored(), LocalDiskSaveManager::ToFileText(moves.record));
    }
}

// A load waits for the saves still queued on the file worker (a restart's,
// made just before the game scene loads again, on a slow disk): it reads the
// newest board, so the launch never saves an older one over it.
TEST_F(SaveJournalTest, ALoadReadsTheSavesStillQueuedOnTheWorker) {
    engine::BackgroundFileWriter worker;
    LocalDiskSaveManager playing;
    playing.UseBackgroundWriter(&worker);
    const ActiveSaveData played = SaveTwoTiles(playing);
    // The disk busy a moment, then the restart's save queued behind it.
    std::promise<void> diskFree;
    worker.Run([busy = diskFree.get_future().share()] { busy.wait(); });
    ActiveSaveData restarted = played;
    restarted.ResetValues();
    ASSERT_TRUE(playing.Save(restarted));
    std::thread disk([&diskFree] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        diskFree.set_value();
    });
    LocalDiskSaveManager launch;
    launch.UseBackgroundWriter(&worker);
    const std::optional<ActiveSaveData> loaded = launch.Load();
    disk.join();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(LocalDiskSaveManager::ToFileText(*loaded), LocalDiskSaveManager::ToFileText(restarted));
}

// Nor does it wait for other files' writes on the worker (the launch's
// preferences, two fsyncs on a slow disk held the loading frame for them).
TEST_F(SaveJournalTest, ALoadDoesNotWaitForOtherFilesWrites) {
    engine::BackgroundFileWriter worker;
    LocalDiskSaveManager playing;
    playing.UseBackgroundWriter(&worker);
    const ActiveSaveData played = SaveTwoTiles(playing);
    // Another file's write, under way until the load has returned (a load
    // that waits for it goes on after the guard's seconds, and fails).
    std::promise<void> loadReturned;
    std::atomic<bool> otherLanded = false;
    worker.Run([returned = loadReturned.get_future().share(), &otherLanded] {
        returned.wait_for(std::chrono::seconds(10));
        otherLanded = true;
    });
    LocalDiskSaveManager launch;
    launch.UseBackgroundWriter(&worker);
    const std::optional<ActiveSaveData> loaded = launch.Load();
    EXPECT_FALSE(otherLanded);
    loadReturned.set_value();
    worker.WaitUntilIdle();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(LocalDiskSaveManager::ToFileText(*loaded), LocalDiskSaveManager::ToFileText(played));
}

}  // namespace
