#include "board/SavedTileLists.h"

#include <algorithm>

#include "board/Tile.h"
#include "board/TileManager.h"
#include "board/TileOrderHolder.h"

namespace game::board {
namespace {

bool Same(const PlacedTileData& a, const PlacedTileData& b) {
    return a.tileElementIndexList == b.tileElementIndexList && a.tileElementTypeList == b.tileElementTypeList &&
           a.tileAngle == b.tileAngle && a.tileXGrid == b.tileXGrid && a.tileYGrid == b.tileYGrid &&
           a.hasQuest == b.hasQuest;
}

bool Same(const OrderedTileData& a, const OrderedTileData& b) {
    return a.tileElementIndexList == b.tileElementIndexList && a.tileElementTypeList == b.tileElementTypeList;
}

std::uint64_t IdOf(const engine::Ref<Tile>& tile) { return tile ? tile->InstanceId() : 0; }

}  // namespace

RecordChange SavedTileLists::Update(ActiveSaveData& record, const TileManager& board) {
    RecordChange change;
    change.placedKept = UpdatePlaced(record.placedTileDataList, board);
    UpdateQueue(record.orderedTileDataList, board.TileOrderHolder(), change);
    return change;
}

std::size_t SavedTileLists::UpdatePlaced(PlacedTileList& list, const TileManager& board) {
    const std::vector<GridIndex>& order = board.PlacementOrder();
    auto sameAt = [&board, &order, &list](std::size_t i) {
        const Tile* tile = board.TileAt(order[i]);
        return tile && Same(list[i], tile->PlacedRecord());
    };
    std::size_t kept = std::min(list.size(), order.size());
    if (!_placedChecked) {
        // The list as the save file had it: compared once, tile by tile.
        std::size_t same = 0;
        while (same < kept && sameAt(same)) ++same;
        kept = same;
        _placedChecked = true;
    } else {
        // Only the end moves; walking back finds where it differs.
        while (kept > 0 && !sameAt(kept - 1)) --kept;
    }
    list.resize(kept);
    for (std::size_t i = kept; i < order.size(); ++i)
        if (const Tile* tile = board.TileAt(order[i])) list.push_back(tile->PlacedRecord());
    return kept;
}

void SavedTileLists::UpdateQueue(std::vector<OrderedTileData>& list, const TileOrderHolder* queue,
                                 RecordChange& change) {
    if (!queue) return;
    const auto& tiles = queue->OrderedTiles;
    if (_queueTiles && _queueTiles->size() != list.size()) _queueTiles.reset();  // the record was changed elsewhere
    if (!_queueTiles) {
        // The queue as the save file had it: compared once, tile by tile.
        _queueTiles.emplace();
        std::size_t same = 0;
        while (same < std::min(list.size(), tiles.size()) &&
               Same(list[same], queue->CreateOrderedTileDataFromList(static_cast<int>(same))))
            _queueTiles->push_back(IdOf(tiles[same++]));
        list.resize(same);
        change.orderedFrom = 0;
        change.orderedKept = same;
    } else {
        std::vector<std::uint64_t>& ids = *_queueTiles;
        // Where the queue's first tile sits in the saved queue: at the front, or a few further on.
        std::size_t from = ids.size();
        if (!tiles.empty()) from = std::find(ids.begin(), ids.end(), IdOf(tiles.front())) - ids.begin();
        std::size_t kept = 0;
        while (from + kept < ids.size() && kept < tiles.size() && ids[from + kept] == IdOf(tiles[kept])) ++kept;
        // The tile in hand turns: its record is taken again when it changed.
        if (kept > 0 && !Same(list[from], queue->CreateOrderedTileDataFromList(0))) kept = 0;
        if (kept == 0) from = 0;
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(from));
        list.resize(kept);
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(from));
        ids.resize(kept);
        change.orderedFrom = from;
        change.orderedKept = kept;
    }
    for (std::size_t i = list.size(); i < tiles.size(); ++i) {
        list.push_back(queue->CreateOrderedTileDataFromList(static_cast<int>(i)));
        _queueTiles->push_back(IdOf(tiles[i]));
    }
}

}  // namespace game::board
