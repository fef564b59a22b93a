#pragma once
// A hexagon of landscape: six elements keyed by the edge they face. The
// elements are components of the tile's own object, one renderer draws
// their six ground sectors (see ElementsMeshName), and the decoration pieces
// are renderers of the tile's object too, each at its own pose.
#include <map>
#include <string>
#include <vector>

#include "board/ElementIndexMap.h"
#include "board/HexagonHelper.h"
#include "framework/ActiveSaveData.h"
#include "board/FloatingScoreLabel.h"
#include "board/TileComponent.h"
#include "board/TileComponentData.h"
#include "board/TileCurveData.h"
#include "board/TileElementObjectData.h"
#include "board/TileData.h"
#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace game::board {

class ColorGradientChanger;
class Quest;
class ScoreCalculator;
class ObjectHighlighter;

class Tile : public engine::Component, public HexagonMetrics {
public:
    using ComponentMap = ElementIndexMap<engine::Ref<TileComponent>>;
    // The tile's own elements are components of its own object: they live
    // exactly as long as the tile, so its map of them holds plain pointers.
    using ElementMap = ElementIndexMap<TileComponent*>;

    // Editor values, set on the tile template.
    const TileCurveData* tileCurveData = nullptr;
    const TileComponentData* tileComponentData = nullptr;
    const TileElementObjectData* tileElementObjectData = nullptr;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // Shared by every tile (a placed board holds thousands): the score label's
    // looks (the defaults when none) and the template of a quest attached to
    // the tile (none: no tile quest).
    const FloatingText* floatingText = nullptr;
    const engine::Template* questTemplate = nullptr;

    // A quest attached to the tile itself (the board's own quests live in the
    // board, see BoardQuests.cpp): made as a child of the tile and started.
    bool HasQuest() const { return _hasQuest; }
    Quest* CreatedQuest() const;
    void SetQuest(TileComponentType questType, std::int32_t tileRewardCountOnComplete, std::int32_t questObjectiveCount,
                  std::int32_t completedQuestCount);

    // For each edge that meets a like edge of a placed neighbour: the
    // neighbour's element. Filled while the tile hovers, kept once placed.
    ComponentMap ElementIndexAndNeighbourType;
    // The save record of the tile as placed, made from the tile itself (a
    // board kept a copy of its own in every tile besides the save's).
    PlacedTileData PlacedRecord() const;
    // Emptied once the tile is placed: only the tile in hand is turned.
    std::vector<engine::Ref<TileComponent>> OriginalComponentList;
    // The tile's own transform (a placed tile holds no copy of the pointer).
    engine::Transform* SelfTransform() const { return &transform(); }

    // Each builds the tile once, right after it is instantiated.
    void ConstructTile(const TileComponentTypes& tileComponentTypes);
    void ConstructWithFixedValue(const TileComponentTypes& tileComponentTypes);
    void ConstructWithGenericData(const GenericTileData& genericTileData);
    void ConstructWithCopy(const Tile& copyFrom);
    void ConstructFromSaveData(const PlacedTileData& tileData);
    void ConstructOrderedTile(const OrderedTileData& tileData);

    // Re-keys the element map after the tile object has been turned.
    void SetElementsAfterRotate();
    // Scoring (TileScoring.cpp). The bookkeeping of a tile that lands on the
    // board: joins its matched elements to the neighbours', counts the joined
    // areas, shows and adds the score when giveScore, and keeps where it
    // stands. Returns the placement's score (0 when not giveScore).
    // lit: the joined areas were lit by the tile's hover and go dark now.
    std::int32_t SetTilePlaceValues(std::int32_t x, std::int32_t y, bool giveScore, bool lit = true);
    // The label, the sound, the game score and the analytics event of a
    // placement with `count` matched edges; returns the score it added.
    std::int32_t CreateScoreText(int count, ScoreCalculator& calculator);
    struct ScoreText {
        std::string word;
        std::int32_t value;
    };
    // The areas' score plus the bonus for `count` matched edges, with its
    // word of praise; consumes the calculator's score.
    ScoreText CalculateScoreTextAndValue(int count, ScoreCalculator& calculator);

    std::vector<int> GetElementIndexList(TileComponentType elementType) const;
    static int GetIndexByIncreasing(int i) { return i == 5 ? 0 : i + 1; }
    static int GetIndexByDecreasing(int i) { return i == 0 ? 5 : i - 1; }

    const ElementMap& TileIndexComponentDict() const { return _tileIndexComponentDict; }
    TileComponent* ComponentAt(int elementIndex) const;
    TileComponentTypes ComponentTypes() const;  // kinds in key order 0..5
    // The renderer that draws the six element sectors, made with the elements.
    engine::MeshRenderer* ElementsRenderer() const { return _elementsRenderer.Get(); }
    // "elements_" and the kind of each sector 0..5 of the tile's own frame,
    // sector j turned by yaw 60j - 30 (as an element that covers local +X).
    static std::string ElementsMeshName(const TileComponentTypes& sectorKinds);

    bool HasWater() const { return _hasWater; }
    bool HasRoad() const { return _hasRoad; }
    bool HasFarm() const { return _hasFarm; }
    bool HasForest() const { return _hasForest; }
    bool HasCity() const { return _hasCity; }
    std::int32_t PlaceX() const { return _placeX; }
    std::int32_t PlaceY() const { return _placeY; }
    float LastRotation() const { return _lastRotation; }

    // Paints the base with the landscape colour of the tile's position.
    void SetColor();
    // The colour source to paint from; without one the registry's is used.
    void SetColorGradientChanger(ColorGradientChanger* changer);
    // The colour the board has at a point, for a tile shown away from the board.
    void SetColor(const engine::Vec3& samplePosition);
    // Lift and drop animations; skipped while the tile is already tweening.
    void PlayTileCloseUpAnimation();
    void PlayCurrentAnimation();
    void PlayTileFarUpAnimation();

    // Decoration (TileDecoration.cpp). Runs: start edge -> number of
    // neighbouring edges of one kind, ascending by start.
    using TileElementRuns = std::map<int, int>;
    static TileElementRuns CalculateTileElementPositionsAndCount(const std::vector<int>& edges);
    // The pattern string of the runs, counted from the first run's start.
    static std::string CreateIndexingString(const TileElementRuns& runs);
    // Some decorated kind crosses the tile centre; later kinds are split at it.
    bool HasMiddleConnection() const { return _hasMiddleConnection; }

private:
    void CreateComponentItems();
    void PlaceTileElementObjects(TileComponentType kind);
    void CalculateBetweenSingleTileElementPlacements(TileComponentType kind, const TileElementObject& objects,
                                                     TileElementRuns& runs);
    void CalculateNoMiddleConnectionTileElementPlacements(TileComponentType kind, const TileElementObject& objects,
                                                          const TileElementRuns& runs);
    void CalculateHasMiddleConnectionTileElements(TileComponentType kind, const TileElementObject& objects,
                                                  const TileElementRuns& runs);
    void CheckIfThereIsIntersectionInTileElements(const std::string& indexingString);
    // Adds the piece of that code turned to `firstEdge` and returns its
    // highlighter; nothing (and an error) when the content has no such piece.
    ObjectHighlighter* CreateTileElementObjectAndHandleHighlighting(TileComponentType kind,
                                                                    const TileElementObject& objects,
                                                                    const std::string& indexingString, int firstEdge);

    template <typename Kinds> void BuildElements(const Kinds& kinds);
    void SetHasElementValue(TileComponentType kind);
    void SetTileComponentByType(TileComponentType kind, int k);
    void SetOriginalComponentList();
    void CreateElementsRenderer();

    engine::Ref<Quest> _createdQuest;
    ElementMap _tileIndexComponentDict;
    std::int32_t _placeX = 0;
    std::int32_t _placeY = 0;
    float _lastRotation = 0;
    // The flags together, so they share one padding.
    bool _hasQuest = false;
    bool _hasWater = false;
    bool _hasRoad = false;
    bool _hasFarm = false;
    bool _hasForest = false;
    bool _hasCity = false;
    bool _hasMiddleConnection = false;
    engine::Ref<board::ColorGradientChanger> _colorGradientChanger;  // found on first use
    engine::Ref<engine::MeshRenderer> _elementsRenderer;
};

// The yaw of a transform in whole degrees, 0..359: the board only ever turns
// tiles in 60-degree steps, and rounding keeps quaternion noise out of the
// element re-keying and the saved angle.
float ReadYaw(const engine::Transform& transform);

}  // namespace game::board
