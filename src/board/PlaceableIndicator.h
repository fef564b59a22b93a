#pragma once
// The marker of a free cell next to the board. It records what each placed
// neighbour shows towards the cell and, for every new current tile, which
// yaws of that tile the cell accepts.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/GridIndex.h"
#include "board/HexagonHelper.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game::board {

class Tile;
class TileManager;

class PlaceableIndicator : public engine::Component, public HexagonMetrics {
public:
    // Editor values: the looks of the two states and the picked collider.
    engine::Ref<engine::GameObject> disabledObj;
    engine::Ref<engine::GameObject> colliderObj;
    engine::Ref<engine::GameObject> enabledObj;

    // Yaws in degrees the current tile may take on this cell.
    std::vector<float> availableRotationsForCurrentTile;

    std::int32_t XGrid() const { return _xGrid; }
    std::int32_t YGrid() const { return _yGrid; }
    GridIndex Cell() const { return {_xGrid, _yGrid}; }
    bool IsIndicatorHasDisabled() const { return _isIndicatorHasDisabled; }

    void Construct(std::int32_t x, std::int32_t y);
    // Starts and stops following the board's new current tiles.
    void Listen(TileManager& tileManager);
    void StopListening();
    // What the placed neighbour at `offset` from this cell shows towards it.
    void SetDictionaryIndex(const GridIndex& offset, int value);
    void SetEnableValueForIndicator(const void* sender, Tile* tile);
    void CalculateRotationsForCurrentTile(const void* sender, Tile* tile);
    void EnableIndicator();
    void DisableIndicator();

    void OnDestroy() override { StopListening(); }

private:
    std::int32_t _xGrid = 0;
    std::int32_t _yGrid = 0;
    std::unordered_map<GridIndex, int> _neighbourDict;
    bool _isIndicatorHasDisabled = false;
    engine::Ref<TileManager> _listenedBoard;
    engine::HandlerId _newTileHandler = 0;
};

}  // namespace game::board
