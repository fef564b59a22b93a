#include "content/BoardContent.h"

#include <string>

#include "board/PlaceableIndicator.h"
#include "board/Tile.h"
#include "board/TileComponent.h"
#include "board/TileManager.h"
#include "board/TileOrderHolder.h"
#include "content/DecorationContent.h"
#include "content/QuestContent.h"
#include "content/QueueView.h"
#include "engine/MeshRenderer.h"

namespace content {
namespace {

using game::board::TileComponentType;

constexpr float kIndicatorColliderRadius = 0.8f;  // inside the cell's inner radius

engine::Template ElementTemplate(TileComponentType type) {
    const int kind = static_cast<int>(type);
    return engine::Template{"Element_" + std::to_string(kind), [type, kind](engine::GameObject& root) {
                                root.AddComponent<game::board::TileComponent>().tileComponentType = type;
                                root.AddComponent<engine::MeshRenderer>().mesh = "element_" + std::to_string(kind);
                            }};
}

engine::GameObject& AddChild(engine::GameObject& parent, const char* name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

}  // namespace

BoardEditorValues& BoardValues() {
    static BoardEditorValues values;
    return values;
}

const game::board::TileComponentData& TileComponentDataAsset() {
    static const game::board::TileComponentData data = [] {
        game::board::TileComponentData d;
        for (int kind = 0; kind < game::board::kTileComponentTypeCount; ++kind) {
            const auto type = static_cast<TileComponentType>(kind);
            d.tileComponents.push_back({type, ElementTemplate(type)});
        }
        return d;
    }();
    return data;
}

const engine::Template& TileTemplate() {
    static const engine::Template tmpl{"Tile", [](engine::GameObject& root) {
                                           auto& base = root.AddComponent<engine::MeshRenderer>();
                                           base.mesh = "hex_base";
                                           auto& tile = root.AddComponent<game::board::Tile>();
                                           tile.tileCurveData = &TileCurveDataAsset();
                                           tile.tileComponentData = &TileComponentDataAsset();
                                           tile.tileElementObjectData = &TileElementObjectDataAsset();
                                           tile.meshRenderer = &base;
                                       }};
    return tmpl;
}

const engine::Template& PlaceableIndicatorTemplate() {
    static const engine::Template tmpl{
        "PlaceableIndicator", [](engine::GameObject& root) {
            auto& indicator = root.AddComponent<game::board::PlaceableIndicator>();

            engine::GameObject& enabled = AddChild(root, "Enabled");
            enabled.AddComponent<engine::MeshRenderer>().mesh = "indicator";
            indicator.enabledObj = &enabled;

            engine::GameObject& disabled = AddChild(root, "Disabled");
            disabled.AddComponent<engine::MeshRenderer>().mesh = "indicator_disabled";
            disabled.SetLayer(kNotPlaceableLayer);
            disabled.AddComponent<engine::SphereCollider>().radius = kIndicatorColliderRadius;
            disabled.SetActive(false);
            indicator.disabledObj = &disabled;

            // Marks a cell that the tile offer can fill.
            engine::GameObject& badge = AddChild(root, "RewardedQuad");
            badge.AddComponent<engine::MeshRenderer>().mesh = "indicator_badge";
            badge.SetActive(false);
            indicator.rewardedQuad = &badge;

            // At the cell centre: the picked object's position names the cell.
            engine::GameObject& collider = AddChild(root, "Collider");
            collider.SetLayer(kIndicatorLayer);
            collider.AddComponent<engine::SphereCollider>().radius = kIndicatorColliderRadius;
            indicator.colliderObj = &collider;
        }};
    return tmpl;
}

void AddBoard(engine::Scene& scene) {
    engine::GameObject& holo = scene.CreateObject("HexHolo");
    holo.AddComponent<engine::MeshRenderer>().mesh = "hex_holo";
    holo.SetActive(false);

    engine::GameObject& queue = scene.CreateObject("TileOrderHolder");
    auto& holder = queue.AddComponent<game::board::TileOrderHolder>();
    holder.initialTransform = &AddQueueView(scene, queue);
    holder.rwTransform = &AddChild(queue, "RwTransform");

    engine::GameObject& board = scene.CreateObject("TileManager");
    auto& tiles = board.AddComponent<game::board::TileManager>();
    tiles.completeTutorial = BoardValues().completeTutorial;
    tiles.tileOrderHolder = &holder;
    tiles.tileTemplate = TileTemplate();
    tiles.placeableIndicatorTemplate = PlaceableIndicatorTemplate();
    tiles.indicatorLayer = engine::LayerBit(kIndicatorLayer);
    tiles.notPlaceableLayer = engine::LayerBit(kNotPlaceableLayer);
    tiles.hexHolo = &holo;
    tiles.tilePlacementFx = &AddPlacementDust(scene);
    tiles.questTemplate = QuestTemplate();
}

}  // namespace content
