#pragma once
// The name of a board cell in offset coordinates: x is the column, y the cell
// within it; odd columns sit half a cell further south. A plain value, used
// as the key of every board dictionary.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game::board {

struct GridIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const GridIndex&, const GridIndex&) = default;
    friend GridIndex operator+(const GridIndex& a, const GridIndex& b) { return {a.x + b.x, a.y + b.y}; }
    friend GridIndex operator-(const GridIndex& a, const GridIndex& b) { return {a.x - b.x, a.y - b.y}; }
};

// Parity is taken on x alone; x & 1 makes -1 odd as well.
inline bool IsOddColumn(const GridIndex& g) { return (g.x & 1) != 0; }

struct GridIndexHash {
    std::size_t operator()(const GridIndex& g) const {
        const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.x)) << 32) |
                                     static_cast<std::uint32_t>(g.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};

}  // namespace game::board

template <> struct std::hash<game::board::GridIndex> : game::board::GridIndexHash {};
