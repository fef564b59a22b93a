#pragma once
// The showcase board: lays out a fixed set of tiles when its scene starts,
// for screenshots and trailers. The tiles belong to no board; nothing can be
// placed next to them.
#include <vector>

#include "board/TileData.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace game {
class CameraController;
}

namespace game::board {

struct TileCreativeData {
    std::vector<GenericTileData> genericTileDataList;
};

class TileCreativeBuilder : public engine::Component {
public:
    // Editor values.
    const TileCreativeData* tileCreativeData = nullptr;
    engine::Template tileTemplate;
    engine::Ref<CameraController> cameraController;

    void Start() override;

private:
    void SetCameraBounds(const engine::Vec3& placedTilePos);
};

}  // namespace game::board
