#pragma once
// Writes the save journal on the file worker: each move's entry is appended
// and flushed to disk in the order given (entries that wait are written
// together, with one flush). The worker keeps its own copy of the record,
// brought up to date by every entry, and every so many entries writes the
// save file whole from it and starts the journal again, so the main thread
// never builds the whole record's bytes for a move. The work runs on a
// BackgroundFileWriter (the app's, shared with its other files, or one of
// its own), in turn with that worker's other writes.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "framework/ActiveSaveData.h"
#include "board/SaveFileText.h"
#include "board/SaveJournal.h"
#include "engine/BackgroundFileWriter.h"

namespace game {

class SaveJournalWriter : public std::enable_shared_from_this<SaveJournalWriter> {
public:
    // Entries between two whole writes of the save file.
    static constexpr int kEntriesPerFold = 200;

    // Called on the worker after each round of writes (error empty: they landed).
    using Done = std::function<void(const std::string& error)>;
    // Whole writes keep the file they replace as previousPath. Held by a
    // shared pointer: the worker's tasks keep it alive until they have run,
    // so the worker may outlive its owner (it lands them all before it goes).
    // Whole writes make their bytes with text (shared with the writer's owner).
    SaveJournalWriter(std::string savePath, std::string previousPath, Done done, engine::BackgroundFileWriter& worker,
                      std::shared_ptr<SaveFileText> text);

    // The save file holds record, and the journal was started after it: the
    // moves that follow are brought into record. With writeWhole, the worker
    // first writes the file whole from record and starts the journal.
    void Restart(ActiveSaveData record, bool writeWhole = false);
    // False until the first Restart, and after a move that did not fit the
    // record (the journal lost track): there is no save file to follow.
    bool HasBase() const { return _hasBase; }
    // A move (a part of the record, see SaveJournal::Part).
    void Append(ActiveSaveData part, const RecordChange& change);

    // Returns once every job given so far has landed or failed.
    void WaitUntilIdle();

private:
    struct Job {
        std::optional<ActiveSaveData> base;  // a restart: the record the save file holds
        bool writeWhole = false;             // and to write it first
        ActiveSaveData part;                 // otherwise a move
        RecordChange change;
    };

    void Submit(Job job);
    void RunPending();
    // Writes the waiting entries; false with error set when a write failed.
    bool Flush(std::string& pendingEntries, std::string& error);
    bool Fold(std::string& error);
    // The file from the worker's record, then a journal that follows it.
    bool WriteWhole(std::string& error);

    const std::string _savePath;
    const std::string _previousPath;
    const std::string _journalPath;
    const Done _done;
    const std::shared_ptr<SaveFileText> _text;
    std::atomic<bool> _hasBase = false;

    // The worker's own: the record as the save file and journal hold it.
    ActiveSaveData _mirror;
    int _entriesSinceFold = 0;
    bool _journalDamaged = false;  // a failed append: the next entry starts the journal again
    bool _diskHoldsMirror = false;  // every entry and whole write so far landed

    engine::BackgroundFileWriter& _worker;
    std::mutex _mutex;  // guards _jobs: given on the frame's thread, taken on the worker
    std::deque<Job> _jobs;
};

}  // namespace game
