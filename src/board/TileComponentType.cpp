/*
 * Turns a terrain kind into a checked index or a readable name. The two treat bad values
 * differently: the index lookup throws, while the name lookup returns a fallback, so it can be
 * used on unchecked values.
 */
#include "board/TileComponentType.h"

#include <stdexcept>
#include <string>

namespace game::board {

int GetTileComponentTypeIndex(TileComponentType type) {
    const int value = static_cast<int>(type);
    if (value < 0 || value >= kTileComponentTypeCount)
        throw std::out_of_range("tile component type out of range: " + std::to_string(value));
    return value;
}

const char* TileComponentTypeName(TileComponentType type) {
    switch (type) {
        case TileComponentType::Empty: return "Empty";
        case TileComponentType::Farm: return "Farm";
        case TileComponentType::Forest: return "Forest";
        case TileComponentType::City: return "City";
        case TileComponentType::Road: return "Road";
        case TileComponentType::Water: return "Water";
    }
    // Reached only by a value cast from outside the enumeration, such as 9.
    return "Unknown";
}

}  // namespace game::board
