#pragma once
// The moves since the save file was last written whole, appended beside it
// ("SaveFile.brenvo.journal"), so that a save after every move costs the
// same on any board. The file starts with a line naming the save file it
// follows (its length and fingerprint); each entry holds what changed:
//
//   hexvale-journal 1 <save bytes> <save fingerprint>
//   entry <fingerprint> <placed kept> <queue from> <queue kept> <bytes>
//   <record text>
//
// (the entry's fingerprint covers what follows it, to the end of its text).
// The record text is the save file's own format, with only the tiles the
// move added in its two tile lists; its other members replace the record's.
// A journal is read up to its last whole entry: a cut or damaged one and all
// after it are left out, and a journal naming another save file is ignored
// (the save was written whole after it).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/ActiveSaveData.h"

namespace game {

// How a move changed the record's two tile lists.
struct RecordChange {
    std::size_t placedKept = 0;   // the first placedKept placed tiles stay; the entry's tiles follow
    std::size_t orderedFrom = 0;  // the queue keeps orderedKept tiles from orderedFrom on,
    std::size_t orderedKept = 0;  // then the entry's tiles
};

class SaveJournal {
public:
    static std::string PathFor(const std::string& savePath) { return savePath + ".journal"; }
    static std::uint64_t Fingerprint(std::string_view bytes);

    // What names a save file: its length and the fingerprint of its bytes.
    struct FileMark {
        std::size_t size = 0;
        std::uint64_t fingerprint = 0;
    };
    static FileMark MarkOf(std::string_view saveText);
    static FileMark MarkOf(std::span<const std::string_view> savePieces);  // of the pieces one after the other
    // Read from the file in pieces; nothing (the reason in error) when it cannot be read.
    static std::optional<FileMark> MarkOfFile(const std::string& path, std::string* error = nullptr);

    // The journal's first line, for the save file it follows.
    static std::string Header(const FileMark& save);
    // Starts the journal at journalPath after the save file marked save, once
    // that file is on disk: the old journal is cut to the new first line in
    // place, not waiting for the disk (a stop before it lands leaves the old
    // journal, which names another file, or a cut one: either is read as
    // none, and the save file holds every move; the next entry's flush takes
    // the line along), or, when there is none to cut, written anew.
    static bool Start(const std::string& journalPath, const FileMark& save, std::string* error = nullptr);
    // What a move changed: every member of record but its two tile lists,
    // which hold only the tiles after the kept ones. record is the record
    // after the move (its queue starts with the orderedKept tiles kept). Costs
    // what the move changed, not the board (record is left as it was).
    static ActiveSaveData Part(ActiveSaveData& record, const RecordChange& change);
    // The entry's text for a part.
    static std::string Entry(const ActiveSaveData& part, const RecordChange& change);
    // Brings a part into a record: the two tile lists as change says, every other member from part's.
    // False (and record untouched) when change keeps tiles the record does not have.
    static bool Apply(ActiveSaveData& record, ActiveSaveData&& part, const RecordChange& change);

    struct ReadResult {
        int applied = 0;        // whole entries brought into the record
        bool followsSave = false;  // the journal names this save file
        std::string problem;    // why reading stopped before the end; empty: read to its end
    };
    // Applies the entries of journalText to record, read from the save file marked save.
    static ReadResult Read(std::string_view journalText, const FileMark& save, ActiveSaveData& record);
};

}  // namespace game
