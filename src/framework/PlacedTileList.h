#pragma once
// The save record's placed tiles: a list that reads like a vector, kept in
// chunks of kChunkTiles that, once full, never change again and are shared
// by every copy of the list. The record is copied whole for the file worker
// at each whole save and kept there to follow the moves; with a vector each
// copy cost the board again (80 bytes a tile), with chunks it costs the last
// chunk's tiles. Tiles come and go at the end: a push or a pop touches the
// last chunk only. A tile is read with [] and changed with Change(): a tile
// of a full chunk is changed in a copy of the chunk this list makes first,
// so no other copy sees the change (and no thread writes to a chunk another
// may read).
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
        using pointer = const PlacedTileData*;
        using reference = const PlacedTileData&;

        const_iterator() = default;
        const_iterator(const PlacedTileList* list, std::size_t index) : _list(list), _index(index) {}
        reference operator*() const { return (*_list)[_index]; }
        pointer operator->() const { return &(*_list)[_index]; }
        reference operator[](difference_type n) const { return (*_list)[_index + static_cast<std::size_t>(n)]; }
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
        clear();
        assign(tiles.begin(), tiles.end());
        return *this;
    }

    std::size_t size() const { return _full.size() * kChunkTiles + _last.size(); }
    bool empty() const { return _full.empty() && _last.empty(); }
    const PlacedTileData& operator[](std::size_t i) const {
        const std::size_t chunk = i / kChunkTiles;
        return chunk < _full.size() ? (*_full[chunk])[i % kChunkTiles] : _last[i - _full.size() * kChunkTiles];
    }
    // A tile to change (a copy of its chunk when the chunk is full: costs the chunk).
    PlacedTileData& Change(std::size_t i) {
        const std::size_t chunk = i / kChunkTiles;
        if (chunk >= _full.size()) return _last[i - _full.size() * kChunkTiles];
        auto own = std::make_shared<Chunk>(*_full[chunk]);
        PlacedTileData& tile = (*own)[i % kChunkTiles];
        _full[chunk] = std::move(own);
        return tile;
    }
    const PlacedTileData& front() const { return (*this)[0]; }
    const PlacedTileData& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void clear() {
        _full.clear();
        Chunk().swap(_last);
    }
    void swap(PlacedTileList& other) noexcept {
        _full.swap(other._full);
        _last.swap(other._last);
    }
    void reserve(std::size_t) {}  // chunks are made as tiles come
    void push_back(PlacedTileData tile) {
        // Doubled up to a chunk and no further: a full chunk holds no spare room.
        if (_last.size() == _last.capacity()) _last.reserve(std::min(kChunkTiles, std::max<std::size_t>(8, 2 * _last.size())));
        _last.push_back(std::move(tile));
        if (_last.size() == kChunkTiles) {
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
            Chunk last;
            last.reserve(kChunkTiles);
            last.assign(_full[chunks]->begin(), _full[chunks]->begin() + static_cast<std::ptrdiff_t>(count % kChunkTiles));
            _full.resize(chunks);
            _last.swap(last);
        } else {
            _last.resize(count - _full.size() * kChunkTiles);
        }
    }
    template <typename It> void assign(It first, It last) {
        clear();
        for (; first != last; ++first) push_back(*first);
    }
    friend bool operator==(const PlacedTileList& a, const PlacedTileList& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t c = 0; c < a._full.size(); ++c)
            if (a._full[c] != b._full[c] && *a._full[c] != *b._full[c]) return false;
        return a._last == b._last;
    }

private:
    using Chunk = std::vector<PlacedTileData>;
    std::vector<std::shared_ptr<const Chunk>> _full;  // kChunkTiles tiles each, never changed once here
    Chunk _last;                                      // fewer than kChunkTiles, this list's own
};

}  // namespace game
