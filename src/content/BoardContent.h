#pragma once
// The board's scene content, as a scene editor would have made it: the tile
// and element templates, the indicator template, and the board's editor values.
#include "board/TileComponentData.h"
#include "board/TileData.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Template.h"

namespace content {

inline constexpr int kIndicatorLayer = 8;     // enabled indicators, picked by touch
inline constexpr int kNotPlaceableLayer = 9;  // disabled indicators, tapped for the tile offer

// Values set on the board object in the scene editor.
struct BoardEditorValues {
    bool completeTutorial = false;  // true: start on the full board, as after the tutorial
};
BoardEditorValues& BoardValues();

// One element template per kind, Empty included.
const game::board::TileComponentData& TileComponentDataAsset();
const engine::Template& TileTemplate();
const engine::Template& PlaceableIndicatorTemplate();
// The tutorial's prepared boards and queues, variants 1 to 3.
const game::board::TutorialTileData& TutorialBoard(int variant);

// The board, its queue and the hex holo, with the editor values applied.
void AddBoard(engine::Scene& scene);

}  // namespace content
