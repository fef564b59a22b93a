#pragma once
// Writes the save journal on a worker thread: each move's entry is appended
// and flushed to disk in the order given (entries that wait are written
// together, with one flush). The worker keeps its own copy of the record,
// brought up to date by every entry, and every so many entries writes the
// save file whole from it and starts the journal again, so the main thread
// never builds the whole record's bytes for a move. Where threads cannot be
// started (a browser without them) each job is done at once.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "board/ActiveSaveData.h"
#include "board/SaveJournal.h"

namespace game {

class SaveJournalWriter {
public:
    // Entries between two whole writes of the save file.
    static constexpr int kEntriesPerFold = 200;

    // Whole writes keep the file they replace as previousPath.
    SaveJournalWriter(std::string savePath, std::string previousPath);
    ~SaveJournalWriter();  // lands every job given

    // The save file was just written whole from record, and the journal
    // started again after it: the moves that follow are brought into record.
    void Restart(ActiveSaveData record);
    // False until the first Restart, and after a move that did not fit the
    // record (the journal lost track): there is no save file to follow.
    bool HasBase() const { return _hasBase; }
    // A move (a part of the record, see SaveJournal::Part).
    void Append(ActiveSaveData part, const RecordChange& change);

    // Whether any job finished since the last call (anyResult) and, if the
    // last of them failed, why; with wait, first until every job has landed.
    std::optional<std::string> TakeResult(bool wait, bool& anyResult);

private:
    struct Job {
        std::optional<ActiveSaveData> base;  // a restart: the record the save file holds
        ActiveSaveData part;                 // otherwise a move
        RecordChange change;
    };

    void Submit(Job job);
    void Run();
    void RunPending();
    // Writes the waiting entries; false with error set when a write failed.
    bool Flush(std::string& pendingEntries, std::string& error);
    bool Fold(std::string& error);

    const std::string _savePath;
    const std::string _previousPath;
    const std::string _journalPath;
    std::atomic<bool> _hasBase = false;

    // The worker's own: the record as the save file and journal hold it.
    ActiveSaveData _mirror;
    int _entriesSinceFold = 0;
    bool _journalDamaged = false;  // a failed append: the next entry starts the journal again

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    std::optional<std::string> _failure;
    bool _writing = false;
    bool _finished = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace game
