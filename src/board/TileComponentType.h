#pragma once
// The terrain kind of one tile edge; saved as its integer value.
#include <cstdint>
#include <stdexcept>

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

// A kind held in one byte, where a board holds one per element (60,000 on a
// large board); it reads and assigns as the kind itself. A value outside a
// byte throws std::out_of_range rather than turn into another kind.
class TileComponentTypeByte {
public:
    TileComponentTypeByte() = default;
    TileComponentTypeByte(TileComponentType kind) { *this = kind; }
    TileComponentTypeByte& operator=(TileComponentType kind) {
        const auto value = static_cast<std::int32_t>(kind);
        if (value < 0 || value > 0xFF) throw std::out_of_range("tileComponentType");
        _value = static_cast<std::uint8_t>(value);
        return *this;
    }
    operator TileComponentType() const { return static_cast<TileComponentType>(_value); }

private:
    std::uint8_t _value = 0;  // Empty
};

// The kind's value 0..5; anything else throws std::out_of_range.
int GetTileComponentTypeIndex(TileComponentType type);

// The kind's name as the enumeration spells it ("Forest"); "Unknown" outside 0..5.
const char* TileComponentTypeName(TileComponentType type);

}  // namespace game::board
