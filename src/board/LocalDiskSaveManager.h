#pragma once
// Reads and writes the save record as "/SaveFile.brenvo" in the data folder:
// compact JSON, UTF-8 with a byte-order mark, members in declared order.
// Between whole writes, each move goes to the save journal beside it (see
// SaveJournal); reading the save brings the journal's moves in.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/SaveFileReader.h"
#include "board/SaveFileText.h"
#include "board/SaveJournal.h"
#include "engine/BackgroundFileWriter.h"
#include "framework/ActiveSaveData.h"

namespace game {

class SaveJournalWriter;

class IGameSaveManager {
public:
    virtual ~IGameSaveManager() = default;
    // Replaces the whole file; false (and an error logged) when it could not be written.
    virtual bool Save(const ActiveSaveData& data) = 0;
    // The stored record, or nothing when there is no usable file.
    virtual std::optional<ActiveSaveData> Load() = 0;
};

class LocalDiskSaveManager : public IGameSaveManager {
public:
    static std::string GetInGameSaveDataPath();
    // The save before the newest: each write keeps the file it replaces here
    // first, so a newest file that cannot be read costs one save, not the game.
    static std::string GetPreviousSavePath();

    // The file's text for a record, and the record for a file's text (nothing
    // when the text is not a JSON object; the reason goes to error). Items
    // damaged beyond use are left out of the record and named in damaged.
    static std::string ToFileText(const ActiveSaveData& data);
    static std::optional<ActiveSaveData> FromFileText(const std::string& text, std::string* error = nullptr,
                                                      std::vector<std::string>* damaged = nullptr);

    LocalDiskSaveManager();
    ~LocalDiskSaveManager() override;  // waits for background writes on a worker of its own to land

    // Background writes go through this writer, shared with the app's other
    // files, and Save() queues too, in order with the moves: then no save
    // waits for the disk on the frame's thread. Without one, Save() writes at
    // once and the moves go to a worker of the save's own.
    void UseBackgroundWriter(engine::BackgroundFileWriter* writer) { _sharedWriter = writer; }
    // Writes the whole file at once, after any background write still under
    // way: false when this write failed. With a shared writer it is queued
    // instead: false only when it is refused at once (saving is off); a write
    // that fails on the worker is logged there, and WaitForBackgroundSave()
    // and Result() tell it.
    bool Save(const ActiveSaveData& data) override;
    // The save after a move: only what change says the move changed is made
    // now (its cost does not grow with the board); it is appended to the
    // journal and flushed on a worker thread, in order. The file is written
    // whole there every so many moves. Before the first Save of this run
    // there is nothing to follow and the move is saved whole. A failure is
    // logged once known. data is left as it was.
    void SaveMove(ActiveSaveData& data, const RecordChange& change);
    // Waits until every background write has landed; false when this
    // manager's last write failed.
    bool WaitForBackgroundSave();

    // How this manager's last write went. Kept apart from the manager, so
    // that it can be read once the last writes have landed on the worker,
    // after the manager is gone (the app exits with an error when it failed).
    class WriteResult {
    public:
        bool LastSucceeded() const { return _lastSucceeded; }

    private:
        friend class LocalDiskSaveManager;
        std::atomic<bool> _lastSucceeded = true;
    };
    std::shared_ptr<const WriteResult> Result() const { return _result; }
    // A file that cannot be read or parsed is logged and moved aside under a
    // new name (the player's data is never overwritten); the save before it
    // is restored instead, or nothing when that cannot be read either. A file
    // with damaged items is kept aside too, and the rest of it restored. When
    // the newest file cannot be moved, saving stays off for this run rather
    // than overwrite it. Saves queued on the shared writer land before the
    // file is read (other files' writes are not waited for).
    std::optional<ActiveSaveData> Load() override;
    // After a Load() that read the newest file as it stands (every item
    // usable, no move journaled after it), data being the record it gave:
    // the file holds it already, so it is not written again; the moves that
    // follow go to a journal after the file. False, and nothing done, in any
    // other case (then data is to be saved whole).
    bool FollowLoadedFile(const ActiveSaveData& data);

private:
    bool CanWrite(const std::string& path);
    std::optional<ActiveSaveData> Checked(const std::string& path, SaveFileReading reading);
    // What the last Load() found beside the newest file it read as it stands.
    struct FileAsRead {
        std::optional<SaveJournal::FileMark> mark;  // when the journal was read
        bool journalFollows = false;  // a whole journal after this file, with no move in it
    };
    // Brings in the moves of the journal that follows the file at path; false
    // when it could not be read, or brought a move in.
    static bool ReadJournal(const std::string& path, ActiveSaveData& data, FileAsRead& asRead);
    SaveJournalWriter& Journal();

    bool _unreadableFileInPlace = false;
    std::optional<FileAsRead> _loadedAsItStands;  // until the next Save
    engine::BackgroundFileWriter* _sharedWriter = nullptr;
    // Set here and by the journal writer's worker.
    const std::shared_ptr<WriteResult> _result = std::make_shared<WriteResult>();
    std::unique_ptr<engine::BackgroundFileWriter> _ownWriter;  // without a shared one; goes last, landing every task
    std::shared_ptr<SaveJournalWriter> _journal;  // after the first Save of this run
    // The file's bytes kept from one whole write to the next, for this
    // thread's writes and the journal writer's.
    std::shared_ptr<SaveFileText> _text;
};

}  // namespace game
