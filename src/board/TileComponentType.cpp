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

}  // namespace game::board
