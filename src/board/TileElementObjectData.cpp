/*
 * Finds decoration pieces by linear search, kind first, then pattern code.
 */
#include "board/TileElementObjectData.h"

namespace game::board {

const TileObjectTemplate* TileElementObject::TemplateFor(std::int32_t code) const {
    // An entry with an empty build is passed over, so a later duplicate can match.
    for (const auto& entry : tileObjects)
        if (entry.count == code && entry.build) return &entry;
    return nullptr;
}

const TileElementObject* TileElementObjectData::ObjectsFor(TileComponentType type) const {
    for (const auto& entry : tileElementObjects)
        if (entry.tileComponentType == type) return &entry;
    return nullptr;
}

}  // namespace game::board
