#include "board/SaveJournalWriter.h"

#include <system_error>
#include <utility>

#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"

namespace game {

SaveJournalWriter::SaveJournalWriter(std::string savePath, std::string previousPath)
    : _savePath(std::move(savePath)), _previousPath(std::move(previousPath)), _journalPath(SaveJournal::PathFor(_savePath)) {}

SaveJournalWriter::~SaveJournalWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
    RunPending();  // jobs given where no worker could start
}

void SaveJournalWriter::Restart(ActiveSaveData record) {
    _hasBase = true;
    Job job;
    job.base = std::move(record);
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
    if (!_thread.joinable()) {
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            RunPending();
            return;
        }
    }
    _wake.notify_all();
}

std::optional<std::string> SaveJournalWriter::TakeResult(bool wait, bool& anyResult) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (wait) _idle.wait(lock, [this] { return _jobs.empty() && !_writing; });
    anyResult = std::exchange(_finished, false);
    return std::exchange(_failure, std::nullopt);
}

void SaveJournalWriter::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping with nothing left to write
        lock.unlock();
        RunPending();
        lock.lock();
    }
}

void SaveJournalWriter::RunPending() {
    std::deque<Job> jobs;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_jobs.empty()) return;
        jobs.swap(_jobs);
        _writing = true;
    }
    std::string pending, error;
    bool ok = true;
    for (Job& job : jobs) {
        if (job.base) {
            pending.clear();  // the whole save written since holds them
            _hasBase = true;
            _mirror = std::move(*job.base);
            _entriesSinceFold = 0;
            _journalDamaged = false;
            continue;
        }
        if (!_hasBase) continue;  // lost track: moves wait for the next whole save
        std::string entry = SaveJournal::Entry(job.part, job.change);
        if (!SaveJournal::Apply(_mirror, std::move(job.part), job.change)) {
            _hasBase = false;
            ok = false;
            error = "A move did not fit the saved record; the next save writes the file whole";
            continue;
        }
        pending += entry;
        ++_entriesSinceFold;
    }
    if (!pending.empty()) {
        std::string why;
        if (!Flush(pending, why)) {
            ok = false;
            error = why;
        }
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _writing = false;
        _finished = true;
        if (ok) _failure.reset();
        else _failure = error;
    }
    _idle.notify_all();
}

bool SaveJournalWriter::Flush(std::string& pending, std::string& error) {
    // After a failed append the journal may end in half an entry: what
    // follows it would never be read, so the save file is written whole.
    if (_journalDamaged || _entriesSinceFold >= kEntriesPerFold) return Fold(error);
    std::string why;
    if (engine::FileSystem::AppendAndFlush(_journalPath, pending, &why)) return true;
    _journalDamaged = true;
    if (Fold(error)) return true;
    error = "Could not write the save journal " + _journalPath + ": " + why + "; " + error;
    return false;
}

bool SaveJournalWriter::Fold(std::string& error) {
    const std::string text = LocalDiskSaveManager::ToFileText(_mirror);
    std::string why;
    if (!engine::FileSystem::WriteAllTextAtomic(_savePath, text, &why, _previousPath)) {
        error = "Could not write the save file " + _savePath + ": " + why;
        return false;
    }
    _entriesSinceFold = 0;
    _journalDamaged = !engine::FileSystem::WriteAllTextAtomic(_journalPath, SaveJournal::Header(SaveJournal::MarkOf(text)), &why);
    if (_journalDamaged) {
        error = "Could not start the save journal " + _journalPath + ": " + why;
        return false;
    }
    return true;
}

}  // namespace game
