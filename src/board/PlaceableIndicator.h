#pragma once
// The marker of a free cell next to the board. It records what each placed
// neighbour shows towards the cell and, for every new current tile, which
// yaws of that tile the cell accepts. Only roads and rivers constrain a fit:
// they must run on into the same kind or into an empty cell.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "board/GridIndex.h"
#include "board/HexagonHelper.h"
#include "board/TileComponentType.h"
#include "board/TileData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game::board {

class Tile;
class TileManager;

class PlaceableIndicator : public engine::Component, public HexagonMetrics {
public:
    static constexpr int NoNeighbour = -1;
    using FitPattern = std::array<std::array<std::int32_t, 6>, 6>;

    // What a placed neighbour at `offset` (from this cell to the tile) shows
    // towards this cell; NoNeighbour while no tile lies there.
    struct NeighbourEntry {
        GridIndex offset;
        int value = NoNeighbour;
    };

    // Editor values: the looks of the two states, the picked collider and the
    // badge of a cell the tile offer can fill. Each may be missing.
    engine::Ref<engine::GameObject> disabledObj;
    engine::Ref<engine::GameObject> colliderObj;
    engine::Ref<engine::GameObject> enabledObj;
    engine::Ref<engine::GameObject> rewardedQuad;

    // Yaws in degrees the current tile may take on this cell, in turn order.
    std::vector<float> availableRotationsForCurrentTile;

    std::int32_t XGrid() const { return _xGrid; }
    std::int32_t YGrid() const { return _yGrid; }
    GridIndex Cell() const { return {_xGrid, _yGrid}; }
    bool IsIndicatorHasDisabled() const { return _isIndicatorHasDisabled; }
    bool HasWater() const { return _hasWater; }
    bool HasRoad() const { return _hasRoad; }
    // A tile that fits this cell without turning, for the tile offer.
    const board::TileComponentTypes& TileComponentTypes() const { return _tileComponentTypes; }

    void Construct(std::int32_t x, std::int32_t y);
    // Starts and stops following the board's new current tiles.
    void Listen(TileManager& tileManager);
    void StopListening();
    void SetDictionaryIndex(const GridIndex& offset, int value);
    // Records what the tile on the neighbouring cell `tileCell` shows towards this cell.
    void RecordNeighbour(const Tile& tile, const GridIndex& tileCell);

    // The board's lookups by cell; null where the cell holds none.
    using TileLookup = std::function<Tile*(const GridIndex&)>;
    using IndicatorLookup = std::function<PlaceableIndicator*(const GridIndex&)>;
    // A new indicator learns what each placed neighbour shows towards it.
    void RecordPlacedNeighbours(const TileLookup& tileAt);
    // The indicators around a just placed tile learn what it shows towards them.
    // Shared by the game's board and the loading landscape.
    static void TellNeighboursOfPlacedTile(const Tile& tile, const GridIndex& placed, const IndicatorLookup& indicatorAt);
    // The handler of the board's new tiles: enabled when some turn fits.
    void SetEnableValueForIndicator(const void* sender, Tile* tile);
    void CalculateRotationsForCurrentTile(const void* sender, Tile* tile);
    void EnableIndicator();
    void DisableIndicator();
    void SetPlaceableComponentTypes();

    void OnDestroy() override { StopListening(); }

private:
    void SetNeighbourGrid(const HexagonHelper::NeighbourList& neighbourGridList);

    std::int32_t _xGrid = 0;
    std::int32_t _yGrid = 0;
    std::array<NeighbourEntry, 6> _neighbourDict{};  // element order 0..5 of this cell
    bool _hasWater = false;
    bool _hasRoad = false;
    // Row r, position j: what element j of a tile turned to yaw -60r meets.
    FitPattern _intArrayArray{};
    bool _isIndicatorHasDisabled = false;
    board::TileComponentTypes _tileComponentTypes{};
    engine::Ref<TileManager> _listenedBoard;
    engine::HandlerId _newTileHandler = 0;
};

}  // namespace game::board
