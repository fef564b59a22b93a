#pragma once
// Keeps the save record's two tile lists (placed tiles, queue) up to date
// with the board in steps the size of the change, and says what changed, for
// the save journal. A move adds a tile at the end of the placed list (an
// undo takes it off again) and takes tiles off the front of the queue or
// adds them at its end; anything else is found and written again from there.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ActiveSaveData.h"
#include "board/GridIndex.h"
#include "board/SaveJournal.h"

namespace game::board {

class TileManager;
class TileOrderHolder;

class SavedTileLists {
public:
    // Brings record's lists to what board holds now.
    RecordChange Update(ActiveSaveData& record, const TileManager& board);

private:
    std::size_t UpdatePlaced(PlacedTileList& list, const TileManager& board);
    void UpdateQueue(std::vector<OrderedTileData>& list, const TileOrderHolder* queue, RecordChange& change);

    bool _placedChecked = false;  // the list as read from the save has been compared once
    // The queue tiles the record's queue holds, by instance; nothing: not compared yet.
    std::optional<std::vector<std::uint64_t>> _queueTiles;
};

}  // namespace game::board
