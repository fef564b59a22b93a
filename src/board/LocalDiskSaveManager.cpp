#include "board/LocalDiskSaveManager.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "board/SaveFileReader.h"
#include "board/SaveFileText.h"
#include "board/SaveJournalWriter.h"
#include "board/SaveRecordValidator.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace game {
namespace {

// FromFileText strips exactly three bytes when it finds this mark, so the two must change
// together.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string LocalDiskSaveManager::GetInGameSaveDataPath() { return engine::DataFolder::File("/SaveFile.brenvo"); }

std::string LocalDiskSaveManager::ToFileText(const ActiveSaveData& d) { return SaveFileText::Text(d); }

std::optional<ActiveSaveData> LocalDiskSaveManager::FromFileText(const std::string& text, std::string* error,
                                                                 std::vector<std::string>* damaged) {
    std::string_view body = text;
    if (body.starts_with(kByteOrderMark)) body.remove_prefix(3);
    SaveFileReading reading = SaveFileReader::FromText(body);
    if (error) *error = reading.error;
    if (damaged) *damaged = std::move(reading.damaged);
    return std::move(reading.record);
}

LocalDiskSaveManager::LocalDiskSaveManager() : _text(std::make_shared<SaveFileText>()) {}
LocalDiskSaveManager::~LocalDiskSaveManager() = default;

bool LocalDiskSaveManager::CanWrite(const std::string& path) {
    if (!engine::DataFolder::Writable()) return false;  // said once at start-up: this run plays without saving
    if (!_unreadableFileInPlace) return true;
    engine::Log::Error("Not writing the save file " + path + ": it holds a save that could not be read");
    _result->_lastSucceeded = false;
    return false;
}

SaveJournalWriter& LocalDiskSaveManager::Journal() {
    if (!_journal) {
        // Told from the worker when known.
        const std::string path = GetInGameSaveDataPath();
        if (!_sharedWriter && !_ownWriter) _ownWriter = std::make_unique<engine::BackgroundFileWriter>();
        _journal = std::make_shared<SaveJournalWriter>(
            path, GetPreviousSavePath(),
            [result = _result](const std::string& error) {
                result->_lastSucceeded = error.empty();
                if (!error.empty()) engine::Log::Error(error);
            },
            _sharedWriter ? *_sharedWriter : *_ownWriter, _text);
    }
    return *_journal;
}

bool LocalDiskSaveManager::WaitForBackgroundSave() {
    if (_journal) _journal->WaitUntilIdle();
    return _result->_lastSucceeded;
}

bool LocalDiskSaveManager::Save(const ActiveSaveData& data) {
    const std::string path = GetInGameSaveDataPath();
    _loadedAsItStands.reset();  // the file no longer holds what was loaded
    if (_sharedWriter) {
        // On the worker, in order with the moves: the file, then a journal after it.
        if (!CanWrite(path)) return false;
        Journal().Restart(data, true);
        return true;  // queued; how it went is known on the worker
    }
    WaitForBackgroundSave();  // an older record must not land after this one
    if (!CanWrite(path)) return false;
    std::string error;
    SaveJournal::FileMark mark;
    std::optional<ActiveSaveData> followed;  // the journal writer's copy of the record
    {
        // What needs no disk is done while the disk takes the file.
        const SaveFileText::Bytes bytes = _text->For(data);
        _result->_lastSucceeded =
            engine::FileSystem::WriteAllTextAtomic(path, bytes.Pieces(), &error, GetPreviousSavePath(), [&] {
                mark = SaveJournal::MarkOf(bytes.Pieces());
                followed = data;
            });
    }
    if (!_result->_lastSucceeded) {
        engine::Log::Error("Could not write the save file " + path + ": " + error);
        _journal.reset();  // nothing on disk for moves to follow: they are saved whole until a write succeeds
        return false;
    }
    // The moves that follow go to a journal after this file. Until it has
    // started, the one before (naming the file written before) is not read.
    const std::string journalPath = SaveJournal::PathFor(path);
    if (!SaveJournal::Start(journalPath, mark, &error)) {
        engine::Log::Warning("Could not start the save journal " + journalPath + " (" + error +
                             "); the next moves are saved whole");
        _journal.reset();
        return true;
    }
    Journal().Restart(std::move(*followed));
    return true;
}

bool LocalDiskSaveManager::FollowLoadedFile(const ActiveSaveData& data) {
    const std::optional<FileAsRead> asRead = std::exchange(_loadedAsItStands, std::nullopt);
    if (!asRead || !engine::DataFolder::Writable()) return false;
    const std::string path = GetInGameSaveDataPath();
    if (!asRead->journalFollows) {
        // The journal was missing, named another file or held something
        // after its first line: it starts again after this file.
        std::string error;
        std::optional<SaveJournal::FileMark> mark = asRead->mark;
        if (!mark) mark = SaveJournal::MarkOfFile(path, &error);
        if (!mark || !SaveJournal::Start(SaveJournal::PathFor(path), *mark, &error)) return false;  // saved whole instead
    }
    Journal().Restart(data);
    return true;
}

void LocalDiskSaveManager::SaveMove(ActiveSaveData& data, const RecordChange& change) {
    if (!_journal || !_journal->HasBase()) {
        Save(data);
        return;
    }
    if (!CanWrite(GetInGameSaveDataPath())) return;
    _journal->Append(SaveJournal::Part(data, change), change);
}

std::string LocalDiskSaveManager::GetPreviousSavePath() { return GetInGameSaveDataPath() + ".previous"; }

// The moves saved after the file was last written whole. The journal is
// read up to its last whole entry: a phone that stopped the app mid-write
// loses at most that move. A journal that follows another file is left alone.
bool LocalDiskSaveManager::ReadJournal(const std::string& path, ActiveSaveData& data, FileAsRead& asRead) {
    const std::string journalPath = SaveJournal::PathFor(GetInGameSaveDataPath());
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(journalPath, ec))) return true;
    std::string error;
    const std::optional<std::string> journal = engine::FileSystem::ReadAllText(journalPath, &error);
    const std::optional<SaveJournal::FileMark> mark = SaveJournal::MarkOfFile(path, &error);
    if (!journal || !mark) {
        engine::Log::Warning("Could not read the save journal " + journalPath + " (" + error +
                             "); restored the save file alone");
        return false;
    }
    const SaveJournal::ReadResult read = SaveJournal::Read(*journal, *mark, data);
    if (!read.problem.empty())
        engine::Log::Warning("Save journal " + journalPath + ": " + read.problem + "; restored the " +
                             std::to_string(read.applied) + " move(s) before it");
    asRead.mark = mark;
    asRead.journalFollows = read.followsSave && read.problem.empty();
    return read.applied == 0;
}

// A file that reads but holds items the board cannot use: keep the original
// aside, name every item dropped, and go on with the rest.
std::optional<ActiveSaveData> LocalDiskSaveManager::Checked(const std::string& path, SaveFileReading reading) {
    std::vector<std::string> dropped = std::move(reading.damaged);
    for (std::string& message : SaveRecordValidator::DropInvalid(*reading.record)) dropped.push_back(std::move(message));
    if (dropped.empty()) return std::move(reading.record);
    for (const std::string& message : dropped) engine::Log::Warning("Save file " + path + ": " + message);
    const std::string keptAs = engine::FileSystem::SetAside(path);
    if (path == GetInGameSaveDataPath()) _unreadableFileInPlace = keptAs.empty();
    engine::Log::Error("The save file " + path + " held " + std::to_string(dropped.size()) + " unusable item(s); " +
                       (keptAs.empty() ? std::string("it could not be moved aside, so it will not be overwritten")
                                       : "kept the original as " + keptAs) +
                       " and restored the rest");
    return std::move(reading.record);
}

std::optional<ActiveSaveData> LocalDiskSaveManager::Load() {
    // Saves still queued land first (a restart's, made just before the game
    // scene loads again, on a slow disk): the newest board is read, and an
    // older one is never saved over it. Other files' writes queued after
    // them (the launch's preferences) are not waited for: on a slow disk
    // they held the loading frame for their fsyncs.
    const std::string path = GetInGameSaveDataPath();
    if (_sharedWriter) _sharedWriter->WaitUntilLanded(path);
    const std::string previous = GetPreviousSavePath();
    auto present = [](const std::string& file) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    };
    const bool previousPresent = present(previous);
    _loadedAsItStands.reset();
    if (present(path)) {
        SaveFileReading reading = SaveFileReader::FromFile(path, engine::FileSystem::kDefaultMaxReadBytes);
        if (reading.record) {
            FileAsRead asRead;
            const bool asItStands = ReadJournal(path, *reading.record, asRead);
            std::optional<ActiveSaveData> record = Checked(path, std::move(reading));
            // What was read is what the file holds: nothing dropped, nothing brought in.
            if (asItStands && record && !_unreadableFileInPlace && present(path)) _loadedAsItStands = asRead;
            return record;
        }
        const std::string keptAs = engine::FileSystem::SetAside(path);
        _unreadableFileInPlace = keptAs.empty();
        engine::Log::Error("Could not read the save file " + path + " (" + reading.error + "); " +
                           (keptAs.empty() ? std::string("it could not be moved aside") : "kept it as " + keptAs) +
                           (previousPresent ? "; restoring the save before it" : " and started a new game"));
    }
    if (!previousPresent) return std::nullopt;
    // The newest file is damaged, or a write stopped between its two renames.
    SaveFileReading reading = SaveFileReader::FromFile(previous, engine::FileSystem::kDefaultMaxReadBytes);
    if (reading.record) {
        engine::Log::Warning("Restored the save before the newest from " + previous);
        FileAsRead asRead;  // not the newest file: the next save writes it whole
        ReadJournal(previous, *reading.record, asRead);  // a write stopped between its renames: the journal follows this one
        return Checked(previous, std::move(reading));
    }
    const std::string keptAs = engine::FileSystem::SetAside(previous);
    engine::Log::Error("Could not read the previous save " + previous + " either (" + reading.error + "); " +
                       (keptAs.empty() ? std::string("it could not be moved aside") : "kept it as " + keptAs) +
                       " and started a new game");
    return std::nullopt;
}

}  // namespace game
