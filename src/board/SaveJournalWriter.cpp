#include "board/SaveJournalWriter.h"

#include <utility>

#include "engine/FileSystem.h"

namespace game {

SaveJournalWriter::SaveJournalWriter(std::string savePath, std::string previousPath, Done done,
                                     engine::BackgroundFileWriter& worker, std::shared_ptr<SaveFileText> text)
    : _savePath(std::move(savePath)),
      _previousPath(std::move(previousPath)),
      _journalPath(SaveJournal::PathFor(_savePath)),
      _done(std::move(done)),
      _text(std::move(text)),
      _worker(worker) {}

void SaveJournalWriter::Restart(ActiveSaveData record, bool writeWhole) {
    _hasBase = true;
    Job job;
    job.base = std::move(record);
    job.writeWhole = writeWhole;
    Submit(std::move(job));
}

void SaveJournalWriter::Append(ActiveSaveData part, const RecordChange& change) {
    Job job;
    job.part = std::move(part);
    job.change = change;
    Submit(std::move(job));
}

void SaveJournalWriter::Submit(Job job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    // Each task takes every job waiting by then: those after it find none.
    // It is named by the save file, which a load waits for.
    _worker.Run([self = shared_from_this()] { self->RunPending(); }, _savePath);
}

void SaveJournalWriter::WaitUntilIdle() { _worker.WaitUntilIdle(); }

void SaveJournalWriter::RunPending() {
    std::deque<Job> jobs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_jobs.empty()) return;
        jobs.swap(_jobs);
    }
    std::string pending, error;
    bool ok = true;
    for (Job& job : jobs) {
        if (job.base) {
            // The file on disk holds this very record whole, no move after
            // it (a quit right after the focus-loss save): no write. Moves
            // since are folded in as ever.
            if (job.writeWhole && _diskHoldsMirror && _entriesSinceFold == 0 && *job.base == _mirror) continue;
            pending.clear();  // the whole save written since holds them
            _hasBase = true;
            _mirror = std::move(*job.base);
            _entriesSinceFold = 0;
            _journalDamaged = false;
            std::string why;
            if (job.writeWhole) {
                if (WriteWhole(why)) {
                    // The whole file holds every move before it: what failed
                    // before it in this batch is mended.
                    ok = true;
                    error.clear();
                } else {
                    ok = false;
                    error = why;
                }
            } else {
                _diskHoldsMirror = true;  // the caller wrote the file and started the journal after it
            }
            continue;
        }
        _diskHoldsMirror = false;
        if (!_hasBase) continue;  // lost track: moves wait for the next whole save
        std::string entry = SaveJournal::Entry(job.part, job.change);
        if (!SaveJournal::Apply(_mirror, std::move(job.part), job.change)) {
            _hasBase = false;
            ok = false;
            error = "A move did not fit the saved record; the next save writes the file whole";
            continue;
        }
        pending += entry;
        // Every kEntriesPerFold-th entry writes the file whole, however the
        // entries came in together: the files are the same on any machine.
        if (++_entriesSinceFold >= kEntriesPerFold) {
            std::string why;
            if (!Fold(why)) {
                ok = false;
                error = why;
            }
            pending.clear();
        }
    }
    if (!pending.empty()) {
        std::string why;
        if (!Flush(pending, why)) {
            ok = false;
            error = why;
        }
    }
    if (_done) _done(ok ? std::string() : error);
}

bool SaveJournalWriter::Flush(std::string& pending, std::string& error) {
    // After a failed append the journal may end in half an entry: what
    // follows it would never be read, so the save file is written whole.
    if (_journalDamaged) return Fold(error);
    std::string why;
    if (engine::FileSystem::AppendAndFlush(_journalPath, pending, &why)) {
        _diskHoldsMirror = true;
        return true;
    }
    _journalDamaged = true;
    if (Fold(error)) return true;
    error = "Could not write the save journal " + _journalPath + ": " + why + "; " + error;
    return false;
}

bool SaveJournalWriter::Fold(std::string& error) { return WriteWhole(error); }

// The file, then a journal that follows it: a stop between the two leaves an
// old journal naming another file, which is not read. The file's mark is
// taken while the disk takes the file.
bool SaveJournalWriter::WriteWhole(std::string& error) {
    _diskHoldsMirror = false;
    const SaveFileText::Bytes bytes = _text->For(_mirror);
    SaveJournal::FileMark mark;
    std::string why;
    if (!engine::FileSystem::WriteAllTextAtomic(_savePath, bytes.Pieces(), &why, _previousPath,
                                                [&] { mark = SaveJournal::MarkOf(bytes.Pieces()); })) {
        _journalDamaged = true;
        error = "Could not write the save file " + _savePath + ": " + why;
        return false;
    }
    _entriesSinceFold = 0;
    _journalDamaged = !SaveJournal::Start(_journalPath, mark, &why);
    if (_journalDamaged) {
        error = "Could not start the save journal " + _journalPath + ": " + why;
        return false;
    }
    _diskHoldsMirror = true;
    return true;
}

}  // namespace game
