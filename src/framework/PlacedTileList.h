#pragma once
// The save record's placed tiles: a list that reads like a vector, kept in
// chunks of kChunkTiles that, once full, never change again and are shared
// by every copy of the list. The record is copied whole for the file worker
// at each whole save and kept there to follow the moves; with a vector each
// copy cost the board again, with chunks it costs the last chunk's tiles.
// Tiles come and go at the end: a push or a pop touches the last chunk only.
// A tile is kept packed in 24 bytes (coordinates, the angle's bits, the quest
// flag, both element lists four bits a value) instead of its 80; one whose
// lists do not pack (longer than six, a value outside 0..15: only a damaged
// file has one) is kept whole beside its chunk. [] makes the tile; Set()
// changes one, a tile of a full chunk in a copy of the chunk this list makes
// first, so no other copy sees the change (and no thread writes to a chunk
// another may read).
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/ElementValueList.h"

namespace game {

// One tile on the board.
struct PlacedTileData {
    ElementValueList tileElementIndexList;  // 0..5 in the tile's element order
    ElementValueList tileElementTypeList;   // TileComponentType of each, as placed
    float tileAngle = 0;                             // yaw in degrees at the last re-keying
    std::int32_t tileXGrid = 0;
    std::int32_t tileYGrid = 0;
    bool hasQuest = false;

    bool operator==(const PlacedTileData&) const = default;
};

class PlacedTileList {
public:
    static constexpr std::size_t kChunkTiles = 512;
    using value_type = PlacedTileData;
    using size_type = std::size_t;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = PlacedTileData;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PlacedTileData;  // made when read

        const_iterator() = default;
        const_iterator(const PlacedTileList* list, std::size_t index) : _list(list), _index(index) {}
        PlacedTileData operator*() const { return (*_list)[_index]; }
        PlacedTileData operator[](difference_type n) const { return (*_list)[_index + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++_index; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++_index; return was; }
        const_iterator& operator--() { --_index; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --_index; return was; }
        const_iterator& operator+=(difference_type n) { _index += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { _index -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a._index) - static_cast<difference_type>(b._index);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a._index <=> b._index; }

    private:
        const PlacedTileList* _list = nullptr;
        std::size_t _index = 0;
    };
    using iterator = const_iterator;

    PlacedTileList() = default;
    PlacedTileList(std::initializer_list<PlacedTileData> tiles) { assign(tiles.begin(), tiles.end()); }
    PlacedTileList& operator=(std::initializer_list<PlacedTileData> tiles) {
        assign(tiles.begin(), tiles.end());
        return *this;
    }

    std::size_t size() const { return _full.size() * kChunkTiles + _last.tiles.size(); }
    bool empty() const { return _full.empty() && _last.tiles.empty(); }
    PlacedTileData operator[](std::size_t i) const {
        const Chunk& chunk = ChunkOf(i);
        return Unpack(chunk, chunk.tiles[i % kChunkTiles]);
    }
    PlacedTileData front() const { return (*this)[0]; }
    PlacedTileData back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Changes tile i (a tile of a full chunk in a copy of the chunk: costs the chunk).
    void Set(std::size_t i, const PlacedTileData& tile) {
        const std::size_t chunk = i / kChunkTiles;
        if (chunk >= _full.size()) {
            _last.tiles[i % kChunkTiles] = Pack(_last, tile);
            return;
        }
        auto own = std::make_shared<Chunk>(*_full[chunk]);
        own->tiles[i % kChunkTiles] = Pack(*own, tile);
        _full[chunk] = std::move(own);
    }
    void clear() {
        _full.clear();
        Chunk().Swap(_last);
    }
    void swap(PlacedTileList& other) noexcept {
        _full.swap(other._full);
        _last.Swap(other._last);
    }
    void reserve(std::size_t) {}  // chunks are made as tiles come
    void push_back(const PlacedTileData& tile) {
        std::vector<Packed>& tiles = _last.tiles;
        // Doubled up to a chunk and no further: a full chunk holds no spare room.
        if (tiles.size() == tiles.capacity())
            tiles.reserve(std::min(kChunkTiles, std::max<std::size_t>(8, 2 * tiles.size())));
        tiles.push_back(Pack(_last, tile));
        if (tiles.size() == kChunkTiles) {
            _full.push_back(std::make_shared<const Chunk>(std::move(_last)));
            _last = Chunk();
        }
    }
    void pop_back() { resize(size() - 1); }
    // Shorter only keeps the first count tiles; longer adds empty ones.
    void resize(std::size_t count) {
        while (size() < count) push_back(PlacedTileData{});
        if (count == size()) return;
        const std::size_t chunks = count / kChunkTiles;
        if (chunks < _full.size()) {
            // The cut falls in a full chunk: its tiles before the cut become the last chunk.
            Chunk last = *_full[chunks];
            _full.resize(chunks);
            _last.Swap(last);
        }
        _last.Cut(count % kChunkTiles);
    }
    template <typename It> void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }

    // How many tiles from the first on are the same in both lists, to the
    // bit (-0 and 0 differ): a chunk both share is passed at once.
    std::size_t SameTilesAsIn(const PlacedTileList& other) const {
        const std::size_t most = std::min(size(), other.size());
        std::size_t same = 0;
        while (same < most) {
            const std::size_t c = same / kChunkTiles;
            if (c < _full.size() && c < other._full.size() && _full[c] == other._full[c]) {
                same += kChunkTiles;
                continue;
            }
            const Chunk& mine = ChunkOf(same);
            const Chunk& theirs = other.ChunkOf(same);
            const std::size_t end = std::min(most, (c + 1) * kChunkTiles);
            for (; same < end; ++same)
                if (!SamePacked(mine, mine.tiles[same % kChunkTiles], theirs, theirs.tiles[same % kChunkTiles]))
                    return same;
        }
        return std::min(same, most);
    }

    // The same tiles, to the bit.
    friend bool operator==(const PlacedTileList& a, const PlacedTileList& b) {
        return a.size() == b.size() && a.SameTilesAsIn(b) == a.size();
    }

private:
    // x and the angle's bits; y, the quest flag and the unusual mark; the
    // packed lists, or the tile's place among the chunk's unusual ones.
    struct Packed {
        std::uint64_t place = 0;
        std::uint64_t rest = 0;
        std::uint64_t lists = 0;
        bool operator==(const Packed&) const = default;
    };
    static constexpr std::uint64_t kQuest = std::uint64_t{1} << 32;
    static constexpr std::uint64_t kUnusual = std::uint64_t{1} << 63;

    struct Chunk {
        std::vector<Packed> tiles;
        std::vector<PlacedTileData> unusual;  // in the order of their tiles
        void Swap(Chunk& other) noexcept {
            tiles.swap(other.tiles);
            unusual.swap(other.unusual);
        }
        // Keeps the first count tiles, and the unusual ones they name.
        void Cut(std::size_t count) {
            tiles.resize(count);
            std::size_t named = 0;
            for (const Packed& tile : tiles)
                if (tile.rest & kUnusual) named = std::max<std::size_t>(named, tile.lists + 1);
            unusual.resize(named);
        }
    };

    const Chunk& ChunkOf(std::size_t i) const {
        const std::size_t chunk = i / kChunkTiles;
        return chunk < _full.size() ? *_full[chunk] : _last;
    }

    // A list in 27 bits: its length, then each value in four bits; false when it does not fit.
    static bool PackList(const ElementValueList& values, std::uint64_t& packed) {
        if (values.size() > 6) return false;
        packed = values.size();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] < 0 || values[i] > 15) return false;
            packed |= static_cast<std::uint64_t>(values[i]) << (3 + 4 * i);
        }
        return true;
    }
    static void UnpackList(std::uint64_t packed, ElementValueList& values) {
        const std::size_t count = packed & 7;
        for (std::size_t i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>((packed >> (3 + 4 * i)) & 15));
    }
    static Packed Pack(Chunk& chunk, const PlacedTileData& tile) {
        std::uint32_t angle;
        std::memcpy(&angle, &tile.tileAngle, sizeof angle);
        Packed packed;
        packed.place = static_cast<std::uint64_t>(static_cast<std::uint32_t>(tile.tileXGrid)) << 32 | angle;
        packed.rest = static_cast<std::uint32_t>(tile.tileYGrid) | (tile.hasQuest ? kQuest : 0);
        std::uint64_t indexes = 0, kinds = 0;
        if (PackList(tile.tileElementIndexList, indexes) && PackList(tile.tileElementTypeList, kinds)) {
            packed.lists = indexes | kinds << 27;
        } else {
            packed.rest |= kUnusual;
            packed.lists = chunk.unusual.size();
            chunk.unusual.push_back(tile);
        }
        return packed;
    }
    static PlacedTileData Unpack(const Chunk& chunk, const Packed& packed) {
        if (packed.rest & kUnusual) return chunk.unusual[packed.lists];
        PlacedTileData tile;
        UnpackList(packed.lists & ((std::uint64_t{1} << 27) - 1), tile.tileElementIndexList);
        UnpackList(packed.lists >> 27, tile.tileElementTypeList);
        const std::uint32_t angle = static_cast<std::uint32_t>(packed.place);
        std::memcpy(&tile.tileAngle, &angle, sizeof angle);
        tile.tileXGrid = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed.place >> 32));
        tile.tileYGrid = static_cast<std::int32_t>(static_cast<std::uint32_t>(packed.rest));
        tile.hasQuest = (packed.rest & kQuest) != 0;
        return tile;
    }
    static bool SamePacked(const Chunk& a, const Packed& pa, const Chunk& b, const Packed& pb) {
        if (pa.place != pb.place || pa.rest != pb.rest) return false;
        if (!(pa.rest & kUnusual)) return pa.lists == pb.lists;
        const PlacedTileData& ta = a.unusual[pa.lists];
        const PlacedTileData& tb = b.unusual[pb.lists];
        return ta.tileElementIndexList == tb.tileElementIndexList && ta.tileElementTypeList == tb.tileElementTypeList;
    }

    std::vector<std::shared_ptr<const Chunk>> _full;  // kChunkTiles tiles each, never changed once here
    Chunk _last;                                      // fewer than kChunkTiles, this list's own
};

}  // namespace game
