#pragma once
// The save file's bytes for a record: compact JSON, UTF-8 with a byte-order
// mark, members in declared order. Text() makes them at once. An object of
// this class keeps them from one whole save to the next: each placed tile's
// text is kept beside a key of the tile it was made from and made again only
// from the first tile that differs (tiles come and go at the end of the
// list), so a whole save of a board that grew by a tile builds that tile and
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
    // A placed tile, exactly, in 24 bytes instead of a copy of its record
    // (80), with the length of its text: coordinates, the angle's bits and
    // the quest flag, and both element lists packed four bits a value. A tile
    // whose lists do not pack (longer than six, a value outside 0..15: only
    // a damaged file has one) is kept whole in _unusual, which the key names.
    struct TileKey {
        std::uint64_t place = 0;  // x, and the angle's bits
        std::uint64_t rest = 0;   // y, the quest flag, the text's length, unusual
        std::uint64_t lists = 0;  // the packed lists, or the index in _unusual
    };
    struct UnusualTile {
        PlacedTileData tile;
        std::size_t length = 0;
    };
    static TileKey KeyOf(const PlacedTileData& tile);
    bool Same(const TileKey& kept, const TileKey& key, const PlacedTileData& tile) const;
    std::size_t LengthOf(const TileKey& kept) const;
    void KeepPlacedTiles(const PlacedTileList& tiles);

    std::mutex _mutex;
    std::string _head;    // up to the placed tiles' list
    std::string _placed;  // the placed tiles, comma-separated
    std::string _tail;    // after them
    std::vector<TileKey> _keys;          // what _placed was made from, tile by tile
    std::vector<UnusualTile> _unusual;   // in tile order
    std::string_view _pieces[3];
};

}  // namespace game
