#pragma once
// The save file's bytes for a record: compact JSON, UTF-8 with a byte-order
// mark, members in declared order. Text() makes them at once. An object of
// this class keeps them from one whole save to the next: each placed tile's
// text is kept beside a copy of the tiles it was made from (a copy of a
// PlacedTileList shares its chunks) and made again only from the first tile
// that differs (tiles come and go at the end of the list), so a whole save of a board that grew by a tile builds that tile and
// the few members around the lists, not the board, and the kept text is
// written as it is, without joining it into one string. Both make the same
// bytes for the same record.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ActiveSaveData.h"

namespace game {

class SaveFileText {
public:
    static std::string Text(const ActiveSaveData& record);

    // A record's bytes in order, in a few pieces, held for one write: the
    // kept text is used on the file worker and the frame's thread alike, and
    // another thread's For() waits until this is gone.
    class Bytes {
    public:
        std::span<const std::string_view> Pieces() const { return _pieces; }
        std::size_t Size() const;
        std::string Joined() const;

    private:
        friend class SaveFileText;
        std::unique_lock<std::mutex> _hold;
        std::span<const std::string_view> _pieces;
    };
    Bytes For(const ActiveSaveData& record);

private:
    void KeepPlacedTiles(const PlacedTileList& tiles);

    std::mutex _mutex;
    std::string _head;    // up to the placed tiles' list
    std::string _placed;  // the placed tiles, comma-separated
    std::string _tail;    // after them
    PlacedTileList _tiles;               // what _placed was made from (its chunks shared with the record's)
    std::vector<std::uint32_t> _lengths;  // of each tile's text in _placed
    std::string_view _pieces[3];
};

}  // namespace game
