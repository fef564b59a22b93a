#include "content/LoadingLandscape.h"

#include "content/BoardContent.h"
#include "content/DecorationContent.h"
#include "engine/GameObject.h"
#include "board/LoadingTileGenerator.h"

namespace content {

void AddLoadingLandscape(engine::Scene& scene) {
    scene.BeginConstruction();  // the templates are in place before its creation step builds the start tile
    auto& generator = scene.CreateObject("LoadingTileGenerator").AddComponent<game::LoadingTileGenerator>();
    generator.tileTemplate = TileTemplate();
    generator.placeableIndicatorTemplate = PlaceableIndicatorTemplate();
    generator.colorGradientChanger = &AddColorGradientChanger(scene);
    scene.EndConstruction();
}

}  // namespace content
