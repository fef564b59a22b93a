/*
 * Builds a fixed layout when the scene starts: each record's grid index becomes a world position,
 * where a tile is instantiated, coloured and given its kinds. The camera bounds then widen to take
 * in that position. Without data or a template nothing is laid out.
 */
#include "board/TileCreativeBuilder.h"

#include <algorithm>
#include <cmath>

#include "board/HexagonHelper.h"
#include "board/Tile.h"
#include "engine/Scene.h"
#include "board/CameraController.h"

namespace game::board {

void TileCreativeBuilder::Start() {
    if (!tileCreativeData || !tileTemplate) return;
    for (const GenericTileData& data : tileCreativeData->genericTileDataList) {
        const engine::Vec3 position = GetWorldPositionByGridIndex({data.xGrid, data.yGrid});
        Tile* tile = scene().InstantiateAs<Tile>(tileTemplate, position, engine::Quat(1, 0, 0, 0));
        // A tile that was not created leaves the camera bounds as they were.
        if (!tile) continue;
        tile->SetColor();
        tile->ConstructWithGenericData(data);
        SetCameraBounds(position);
    }
}

// The board's rule: bounds only ever widen around the tiles laid out.
void TileCreativeBuilder::SetCameraBounds(const engine::Vec3& placedTilePos) {
    if (!cameraController) return;
    CameraController& camera = *cameraController;
    camera.NegativeXBound = std::min(camera.NegativeXBound, placedTilePos.x - 3.0f);
    camera.PositiveXBound = std::max(camera.PositiveXBound, placedTilePos.x + 3.0f);
    // Tiles at z 6 and -6 both ask for -16 here, since the distance from zero counts; the positive
    // bound keeps the sign and asks for 2 and -10.
    camera.NegativeZBound = std::min(camera.NegativeZBound, -(std::abs(placedTilePos.z) + 10.0f));
    camera.PositiveZBound = std::max(camera.PositiveZBound, placedTilePos.z - 4.0f);
}

}  // namespace game::board
