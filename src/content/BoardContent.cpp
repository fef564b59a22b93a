#include "content/BoardContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/PlaceableIndicator.h"
#include "engine/Camera.h"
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

const engine::Vec3 kOfferPreviewPlace{0.0f, -8000.0f, 0.0f};  // away from the board and the queue
constexpr float kIndicatorColliderRadius = 0.8f;  // inside the cell's inner radius

// Built on the tile's own object: the element is a component of the tile, and
// the tile's one elements renderer draws its sector ("element_K" in the
// catalogue is the single sector).
engine::Template ElementTemplate(TileComponentType type) {
    const int kind = static_cast<int>(type);
    return engine::Template{"Element_" + std::to_string(kind), [type](engine::GameObject& tile) {
                                tile.AddComponent<game::board::TileComponent>().tileComponentType = type;
                            }};
}

game::board::TileComponentTypes KindsOf(const std::vector<int>& kinds) {
    game::board::TileComponentTypes types{};
    for (size_t i = 0; i < types.size() && i < kinds.size(); ++i) types[i] = static_cast<TileComponentType>(kinds[i]);
    return types;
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
                                           base.SetMesh("hex_base");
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
            enabled.AddComponent<engine::MeshRenderer>().SetMesh("indicator");
            indicator.enabledObj = &enabled;

            engine::GameObject& disabled = AddChild(root, "Disabled");
            disabled.AddComponent<engine::MeshRenderer>().SetMesh("indicator_disabled");
            disabled.SetLayer(kNotPlaceableLayer);
            disabled.AddComponent<engine::SphereCollider>().radius = kIndicatorColliderRadius;
            disabled.SetActive(false);
            indicator.disabledObj = &disabled;

            // Marks a cell that the tile offer can fill.
            engine::GameObject& badge = AddChild(root, "RewardedQuad");
            badge.AddComponent<engine::MeshRenderer>().SetMesh("indicator_badge");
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

// Each variant: an empty tile at (0, 0) (the start tile a later load makes anew)
// and a few prepared tiles, then the queue tiles of steps 0, 1, 3 and 5. No
// road or river near a target, so the tile in hand may take every turn; the
// tile of step 1 meets its neighbours like for like only after two turns, those
// of steps 3 and 5 after one, and then make the connection their quest asks for.
const game::board::TutorialTileData& TutorialBoard(int variant) {
    using game::board::FixedValueTileData;
    auto placed = [](std::vector<int> kinds, int x, int y) {
        FixedValueTileData data(KindsOf(kinds), x, y);
        data.enable = true;
        return data;
    };
    auto queued = [](std::vector<int> kinds) {
        FixedValueTileData data(KindsOf(kinds));
        data.enable = false;
        return data;
    };
    static const game::board::TutorialTileData variants[3] = {
        {{placed({0, 0, 0, 0, 0, 0}, 0, 0), placed({2, 2, 2, 2, 2, 2}, 1, -1),  // a grove south-east
          queued({1, 2, 1, 1, 1, 1}), queued({2, 1, 3, 3, 1, 2}), queued({3, 3, 1, 2, 2, 3}),
          queued({1, 1, 3, 2, 1, 1})}},
        {{placed({0, 0, 0, 0, 0, 0}, 0, 0), placed({3, 3, 3, 3, 3, 3}, -1, 0),  // a town to the west
          queued({2, 2, 1, 1, 3, 1}), queued({3, 2, 3, 1, 3, 3}), queued({1, 2, 2, 1, 3, 2}),
          queued({1, 3, 3, 1, 1, 2})}},
        {{placed({0, 0, 0, 0, 0, 0}, 0, 0), placed({1, 1, 1, 1, 1, 1}, 1, -1),  // fields south-east
          placed({3, 3, 3, 3, 3, 3}, 0, 1),                                   // a town to the north
          queued({3, 1, 2, 2, 3, 3}), queued({1, 3, 2, 2, 2, 1}), queued({2, 2, 1, 1, 2, 3}),
          queued({3, 1, 1, 1, 2, 1})}},
    };
    return variants[std::clamp(variant, 1, 3) - 1];
}

void AddBoard(engine::Scene& scene) {
    engine::GameObject& holo = scene.CreateObject("HexHolo");
    holo.AddComponent<engine::MeshRenderer>().SetMesh("hex_holo");
    holo.SetActive(false);

    engine::GameObject& queue = scene.CreateObject("TileOrderHolder");
    auto& holder = queue.AddComponent<game::board::TileOrderHolder>();
    holder.initialTransform = &AddQueueView(scene, queue);
    // The offer's preview stands alone far below the board, seen only by the
    // offer camera, which draws it inside the offer popup's picture.
    engine::GameObject& rw = AddChild(queue, "RwTransform");
    rw.transform().SetPosition(kOfferPreviewPlace);
    holder.rwTransform = &rw;
    engine::GameObject& rwCameraObject = AddChild(queue, "RwCamera");
    auto& rwCamera = rwCameraObject.AddComponent<engine::Camera>();
    rwCamera.overlay = true;
    rwCamera.drawAfterUi = true;
    rwCamera.fieldOfView = 30.0f;
    rwCamera.nearClip = 1.0f;
    rwCamera.farClip = 40.0f;
    rwCameraObject.transform().SetPosition(kOfferPreviewPlace + engine::Vec3(0.0f, 5.2f, -3.0f));
    rwCameraObject.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    rwCameraObject.SetActive(false);  // on while an offer is open

    engine::GameObject& board = scene.CreateObject("TileManager");
    auto& tiles = board.AddComponent<game::board::TileManager>();
    tiles.completeTutorial = BoardValues().completeTutorial;
    tiles.tileOrderHolder = &holder;
    tiles.tileTemplate = TileTemplate();
    tiles.placeableIndicatorTemplate = PlaceableIndicatorTemplate();
    tiles.indicatorLayer = engine::LayerBit(kIndicatorLayer);
    tiles.notPlaceableLayer = engine::LayerBit(kNotPlaceableLayer);
    tiles.hexHolo = &holo;
    engine::GameObject& lastPlaced = scene.CreateObject("LastPlacedMarker");
    lastPlaced.AddComponent<engine::MeshRenderer>().SetMesh("last_placed_ring");
    lastPlaced.SetActive(false);
    tiles.lastPlacedMarker = &lastPlaced;
    tiles.rwCamera = &rwCamera;
    tiles.tilePlacementFx = &AddPlacementDust(scene);
    tiles.questTemplate = QuestTemplate();

    tiles.tutorialTileData = TutorialBoard(1);
    tiles.tutorialTileData2 = TutorialBoard(2);
    tiles.tutorialTileData3 = TutorialBoard(3);
    engine::GameObject& tutorialHolo = scene.CreateObject("TutorialHexHolo");
    tutorialHolo.AddComponent<engine::MeshRenderer>().SetMesh("hex_holo");
    tutorialHolo.SetActive(false);
    tiles.tutorialHexHolo = &tutorialHolo;
    engine::GameObject& rotate = scene.CreateObject("TutorialRotate");
    rotate.AddComponent<engine::MeshRenderer>().SetMesh("tutorial_rotate");
    rotate.SetActive(false);
    tiles.tutorialRotate = &rotate;
    tiles.tutorialArrow = engine::Template{"TutorialArrow", [](engine::GameObject& root) {
                                               root.AddComponent<engine::MeshRenderer>().SetMesh("tutorial_arrow");
                                           }};
}

}  // namespace content
