#include "board/PlaceableIndicator.h"

#include "board/TileManager.h"

namespace game::board {

void PlaceableIndicator::Construct(std::int32_t x, std::int32_t y) {
    _xGrid = x;
    _yGrid = y;
}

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

void PlaceableIndicator::SetDictionaryIndex(const GridIndex& offset, int value) { _neighbourDict[offset] = value; }

void PlaceableIndicator::SetEnableValueForIndicator(const void* sender, Tile* tile) {
    EnableIndicator();
    CalculateRotationsForCurrentTile(sender, tile);
}

void PlaceableIndicator::CalculateRotationsForCurrentTile(const void* /*sender*/, Tile* /*tile*/) {
    // Every turn fits until road and river continuity narrows the list.
    EnableIndicator();
    availableRotationsForCurrentTile.clear();
    for (int i = 0; i < 6; ++i) availableRotationsForCurrentTile.push_back(static_cast<float>(i) * EdgePointAngle);
}

void PlaceableIndicator::EnableIndicator() {
    if (!_isIndicatorHasDisabled) return;
    _isIndicatorHasDisabled = false;
    if (disabledObj) disabledObj->SetActive(false);
    if (enabledObj) enabledObj->SetActive(true);
    if (colliderObj) colliderObj->SetActive(true);
}

void PlaceableIndicator::DisableIndicator() {
    if (_isIndicatorHasDisabled) return;
    _isIndicatorHasDisabled = true;
    if (disabledObj) disabledObj->SetActive(true);
    if (enabledObj) enabledObj->SetActive(false);
    if (colliderObj) colliderObj->SetActive(false);
}

}  // namespace game::board
