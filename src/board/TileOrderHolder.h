#pragma once
// The visible queue of upcoming tiles beside the board. Index 0 is the next
// tile; the current tile in hand is a copy of it. The queue owns its tiles.
#include <vector>

#include "board/Tile.h"
#include "framework/ActiveSaveData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game::board {

class TileOrderHolder : public engine::Component {
public:
    // Editor values: origin of the queue display, and where the tile offer's
    // preview tile is shown.
    engine::Ref<engine::GameObject> initialTransform;
    engine::Ref<engine::GameObject> rwTransform;

    std::vector<engine::Ref<Tile>> OrderedTiles;

    engine::Transform* InitialTarget() const { return initialTransform ? &initialTransform->transform() : nullptr; }
    engine::Transform* RwTarget() const { return rwTransform ? &rwTransform->transform() : nullptr; }

    void AddOrderedTile(Tile& tile);
    // The same without touching the count display: reward tiles show their
    // new total when the "+N" badge goes.
    void AddOrderedTile(Tile& tile, bool setUICount);
    void RemoveOrderedTile();
    void MoveTiles();
    // Shows the queue length on the display's tile counter, when there is a display.
    void SetUICount() const;
    bool IsThereAnyOrderedTile() const { return !OrderedTiles.empty(); }
    // The first tile, left in the queue; an empty queue throws std::out_of_range.
    Tile& GetNextOrderedTile() const;
    std::vector<OrderedTileData> CreateOrderedTileDataList() const;
    OrderedTileData CreateOrderedTileDataFromList(int index) const;

private:
    void SetTilePosition(Tile& tile);
    engine::Vec3 PlacePosition(size_t index) const;

    engine::Vec3 _offsetVector{2.5f, 0.0f, 0.0f};
};

}  // namespace game::board
