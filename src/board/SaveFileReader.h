#pragma once
// Reads a save file into the record as a stream of JSON events, never as a
// tree: a restore's peak memory is the record it builds (a tree of a big
// board cost several times the board itself). Reading decides per item: a
// member given twice, a member missing, a value of the wrong type or too
// wide for its field damages only the item that holds it (a tile, a quest,
// an upgrade, one top-level member); that item is dropped or reset and named
// in a message. Only text that is not JSON, or not an object, is refused whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ActiveSaveData.h"

namespace game {

struct SaveFileReading {
    std::optional<ActiveSaveData> record;  // nothing when the file cannot be used at all
    std::string error;                     // why, when there is no record
    std::vector<std::string> damaged;      // one message per item dropped or reset
};

class SaveFileReader {
public:
    static SaveFileReading FromText(std::string_view text);
    // Streams the file from disk; the same checks as ReadAllText: only a
    // regular file, not through a link, no larger than maxBytes.
    static SaveFileReading FromFile(const std::string& path, std::size_t maxBytes);
};

}  // namespace game
