#pragma once
// The terrain kind of one tile edge; saved as its integer value.
#include <cstdint>

namespace game::board {

enum class TileComponentType : std::int32_t {
    Empty = 0,
    Farm = 1,
    Forest = 2,
    City = 3,
    Road = 4,
    Water = 5,
};

inline constexpr int kTileComponentTypeCount = 6;

// The kind's value 0..5; anything else throws std::out_of_range.
int GetTileComponentTypeIndex(TileComponentType type);

// The kind's name as the enumeration spells it ("Forest"); "Unknown" outside 0..5.
const char* TileComponentTypeName(TileComponentType type);

}  // namespace game::board
