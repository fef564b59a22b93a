#pragma once
// The decoration content, as a scene editor would have made it: a piece
// template for every kind and pattern code, the tile curves, the landscape
// gradients, the placement dust and the showcase board.
#include <string>
#include <vector>

#include "board/ColorGradientChanger.h"
#include "board/Path.h"
#include "board/PlaceParticleConfigurator.h"
#include "board/TileCreativeBuilder.h"
#include "board/TileCurveData.h"
#include "board/TileElementObjectData.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace content {

inline constexpr const char* kShowcaseScene = "Showcase_Scene";

// Every pattern code a tile can ask for, ascending.
std::vector<int> DecorationPatternCodes();
// "deco_<kind value>_<code>": the renderer shapes the piece from its name.
std::string DecorationMeshName(game::board::TileComponentType kind, int code);

// The line of a road piece of this code, in the piece's frame: from the
// first edge it reaches to the last, along the strips; a dead end runs to the centre.
game::board::Path RoadLinePath(int code);
// Plain runs (two road edges: a straight or a bend) carry a car, and only they carry their line.
bool RoadPieceCarriesVehicle(int code);

const game::board::TileElementObjectData& TileElementObjectDataAsset();
const game::board::TileCurveData& TileCurveDataAsset();
const game::board::TileCreativeData& ShowcaseBoardAsset();

// The landscape colour service, found through the registry.
game::board::ColorGradientChanger& AddColorGradientChanger(engine::Scene& scene);
// The dust walls around a placed tile, hidden until a placement plays them.
game::board::PlaceParticleConfigurator& AddPlacementDust(engine::Scene& scene);
// A scene that lays out the showcase board.
void RegisterShowcaseScene(engine::SceneManager& scenes);

}  // namespace content
