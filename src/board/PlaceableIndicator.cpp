/*
 * Decides whether the current tile can go on one free cell, and at which turns. Placed neighbours
 * arrive through RecordNeighbour and SetDictionaryIndex, which spread each shown kind over a table
 * with one row for each turn. Every OnNewTile event then runs SetEnableValueForIndicator, which
 * settles simple cases by the road and water flags and leaves the rest to
 * CalculateRotationsForCurrentTile. Construct has to come first, because it sets the cell and
 * clears the table to NoNeighbour.
 */
#include "board/PlaceableIndicator.h"

#include "board/Tile.h"
#include "board/TileManager.h"
#include "engine/Random.h"

namespace game::board {
namespace {

constexpr int kRoad = static_cast<int>(TileComponentType::Road);
constexpr int kWater = static_cast<int>(TileComponentType::Water);

bool MustContinue(int value) { return value == kRoad || value == kWater; }

}  // namespace

void PlaceableIndicator::Construct(std::int32_t x, std::int32_t y) {
    _xGrid = x;
    _yGrid = y;
    for (auto& row : _intArrayArray) row.fill(NoNeighbour);
    SetNeighbourGrid(HexagonHelper::NeighboursOf(Cell()));
}

void PlaceableIndicator::SetNeighbourGrid(const HexagonHelper::NeighbourList& neighbourGridList) {
    for (int i = 0; i < 6; ++i) _neighbourDict[i] = {neighbourGridList[i], NoNeighbour};
}

// The offset runs from this cell to the tile: for cell (2,3) and a tile on (3,3) it is (1,0). A
// tile without an element on that side records nothing.
void PlaceableIndicator::RecordNeighbour(const Tile& tile, const GridIndex& tileCell) {
    if (TileComponent* facing = tile.ComponentAt(HexagonHelper::ElementFacing(tileCell, Cell())))
        SetDictionaryIndex(tileCell - Cell(), GetTileComponentTypeIndex(facing->GetTileComponentType()));
}

void PlaceableIndicator::RecordPlacedNeighbours(const TileLookup& tileAt) {
    const GridIndex cell = Cell();
    for (const GridIndex& offset : HexagonHelper::NeighboursOf(cell))
        if (Tile* tile = tileAt(cell + offset)) RecordNeighbour(*tile, cell + offset);
}

void PlaceableIndicator::TellNeighboursOfPlacedTile(const Tile& tile, const GridIndex& placed,
                                                    const IndicatorLookup& indicatorAt) {
    for (const GridIndex& offset : HexagonHelper::NeighboursOf(placed))
        if (PlaceableIndicator* indicator = indicatorAt(placed + offset)) indicator->RecordNeighbour(tile, placed);
}

// Dropping the earlier subscription first keeps a second call from leaving two handlers. The
// handler holds a bare this, so it has to be removed before the indicator goes, which OnDestroy
// does.
void PlaceableIndicator::Listen(TileManager& tileManager) {
    StopListening();
    _listenedBoard = &tileManager;
    _newTileHandler = tileManager.OnNewTile.Add(
        [this](const void* sender, Tile* tile) { SetEnableValueForIndicator(sender, tile); });
}

void PlaceableIndicator::StopListening() {
    if (TileManager* board = _listenedBoard.Get()) board->OnNewTile.Remove(_newTileHandler);
    _listenedBoard.Reset();
}

// The two flags are only ever switched on here; recording another kind later at the same offset
// does not take them back.
void PlaceableIndicator::SetDictionaryIndex(const GridIndex& offset, int value) {
    if (value == kWater) {
        _hasWater = true;
    } else if (value == kRoad) {
        _hasRoad = true;
    }
    // Turning the tile one step counter-clockwise moves what each element
    // meets one place on, so row r is the neighbour ring shifted r places.
    int a = HexagonHelper::GridElementDictOf(Cell()).at(offset);
    // Each row takes the value once, one position further than the row before, so a later fit test
    // compares a row with the tile's unturned elements directly.
    for (auto& row : _intArrayArray) {
        row[a] = value;
        a = Tile::GetIndexByIncreasing(a);
    }
    for (NeighbourEntry& entry : _neighbourDict)
        if (entry.offset == offset) entry.value = value;
}

void PlaceableIndicator::SetEnableValueForIndicator(const void* sender, Tile* tile) {
    EnableIndicator();
    if (!tile) return;
    // A river shown by a neighbour has to meet water in whichever turn is chosen, so a tile with
    // none is refused without trying the six rows. The road test below works alike.
    if (_hasWater && !tile->HasWater()) {
        DisableIndicator();
        return;
    }
    if (_hasRoad && !tile->HasRoad()) {
        DisableIndicator();
        return;
    }
    if (!_hasWater && !_hasRoad && !tile->HasWater() && !tile->HasRoad()) return;
    CalculateRotationsForCurrentTile(sender, tile);
}

void PlaceableIndicator::CalculateRotationsForCurrentTile(const void* /*sender*/, Tile* tile) {
    EnableIndicator();
    availableRotationsForCurrentTile.clear();
    if (!tile) return;
    if (!_hasWater && !_hasRoad && !tile->HasWater() && !tile->HasRoad()) {
        for (int i = 0; i < 6; ++i) availableRotationsForCurrentTile.push_back(static_cast<float>(i) * EdgePointAngle);
        return;
    }

    // The kinds are read in the tile's original element order, because the rows already carry the
    // turn. Missing elements stay 0.
    std::array<int, 6> kinds{};
    for (int j = 0; j < 6 && j < static_cast<int>(tile->OriginalComponentList.size()); ++j) {
        const TileComponent* component = tile->OriginalComponentList[j].Get();
        kinds[j] = component ? GetTileComponentTypeIndex(component->GetTileComponentType()) : 0;
    }
    for (int r = 0; r < 6; ++r) {
        const auto& row = _intArrayArray[r];
        bool fits = true;
        // The test runs both ways. A road on the tile accepts a road or NoNeighbour but not a
        // forest; a road shown by a neighbour accepts nothing but a road on the tile. Other pairs,
        // such as farm against city, fit.
        for (int j = 0; j < 6 && fits; ++j) {
            if (MustContinue(kinds[j]) && row[j] != kinds[j] && row[j] != NoNeighbour) fits = false;
            if (MustContinue(row[j]) && kinds[j] != row[j]) fits = false;
        }
        // Row 2 gives a yaw of -120 degrees, matching the turn for which that row was filled.
        if (fits) availableRotationsForCurrentTile.push_back(static_cast<float>(r) * -EdgePointAngle);
    }
    if (availableRotationsForCurrentTile.empty()) DisableIndicator();
}

void PlaceableIndicator::EnableIndicator() {
    if (!_isIndicatorHasDisabled) return;
    if (rewardedQuad) rewardedQuad->SetActive(false);
    _isIndicatorHasDisabled = false;
    if (disabledObj) disabledObj->SetActive(false);
    if (enabledObj) enabledObj->SetActive(true);
    if (colliderObj) colliderObj->SetActive(true);
}

// SetEnableValueForIndicator enables before it tests, so a cell that stays blocked passes this
// guard again for each new tile, and its open edges are drawn anew.
void PlaceableIndicator::DisableIndicator() {
    if (_isIndicatorHasDisabled) return;
    _isIndicatorHasDisabled = true;
    if (rewardedQuad) rewardedQuad->SetActive(true);
    SetPlaceableComponentTypes();
    if (disabledObj) disabledObj->SetActive(true);
    if (enabledObj) enabledObj->SetActive(false);
    if (colliderObj) colliderObj->SetActive(false);
}

void PlaceableIndicator::SetPlaceableComponentTypes() {
    for (int i = 0; i < 6; ++i) {
        const int value = _neighbourDict[i].value;
        if (value >= 1 && value < kTileComponentTypeCount) {
            _tileComponentTypes[i] = static_cast<TileComponentType>(value);
        } else if (value == NoNeighbour) {
            // An edge without a neighbour may hold whatever kind comes up, while edges with a
            // recorded kind from 1 up copy it, so the offered tile continues what surrounds the
            // cell.
            _tileComponentTypes[i] = static_cast<TileComponentType>(engine::Random::Global().Range(0, kTileComponentTypeCount));
        } else {
            _tileComponentTypes[i] = TileComponentType::Empty;
        }
    }
}

}  // namespace game::board
