#pragma once
// Reads and writes the save record as "/SaveFile.brenvo" in the data folder:
// compact JSON, UTF-8 with a byte-order mark, members in declared order.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/SaveFileReader.h"
#include "engine/BackgroundFileWriter.h"
#include "framework/ActiveSaveData.h"

namespace game {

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
    ~LocalDiskSaveManager() override;  // waits for a background write of its own to land

    // Background writes go through this writer, shared with the app's other
    // files, and Save() queues too: then no save waits for the disk on the
    // frame's thread. Without one, Save() writes at once.
    void UseBackgroundWriter(engine::BackgroundFileWriter* writer) { _sharedWriter = writer; }
    // Writes at once (after any background write still under way), or queues
    // with a shared writer; false when the last write known failed.
    bool Save(const ActiveSaveData& data) override;
    // Makes the file's bytes now and writes them on a worker thread, so a save
    // after every placement never holds up a frame. Writes land in order; when
    // several wait, only the newest is written. A failure is logged once known.
    void SaveInBackground(const ActiveSaveData& data);
    // Waits until every background write has landed; false when the last failed.
    bool WaitForBackgroundSave();
    // False when the last write of the save file in this process failed (the
    // app then exits with an error after saying so).
    static bool LastSaveSucceeded() { return _lastSaveSucceeded; }
    static void ForgetLastSaveResult() { _lastSaveSucceeded = true; }
    // A file that cannot be read or parsed is logged and moved aside under a
    // new name (the player's data is never overwritten); the save before it
    // is restored instead, or nothing when that cannot be read either. A file
    // with damaged items is kept aside too, and the rest of it restored. When
    // the newest file cannot be moved, saving stays off for this run rather
    // than overwrite it.
    std::optional<ActiveSaveData> Load() override;

private:
    bool CanWrite(const std::string& path);
    std::optional<ActiveSaveData> Checked(const std::string& path, SaveFileReading reading);
    engine::BackgroundFileWriter& Writer();

    bool _unreadableFileInPlace = false;
    static inline std::atomic<bool> _lastSaveSucceeded = true;  // one save file per process
    engine::BackgroundFileWriter* _sharedWriter = nullptr;
    std::unique_ptr<engine::BackgroundFileWriter> _ownWriter;
};

}  // namespace game
