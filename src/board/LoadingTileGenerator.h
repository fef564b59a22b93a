#pragma once
// The loading scene's small landscape that builds itself while the game
// scene loads: from one empty tile at the centre, a random tile lands every
// 0.2 s on one of the three free cells nearest the centre, so the land grows
// in rings. It runs the board's own placement steps (tiles, generation,
// indicators) without a player, queue, score, quests or saving. Its tiles
// have no roads or rivers, so every tile fits wherever it lands.
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/ColorGradientChanger.h"
#include "board/GridIndex.h"
#include "board/PlaceableIndicator.h"
#include "board/Tile.h"
#include "board/TileGeneration.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Template.h"

namespace game {

class LoadingTileGenerator : public engine::Component {
public:
    static constexpr float PlacementInterval = 0.2f;

    // Editor values.
    engine::Template tileTemplate;
    engine::Template placeableIndicatorTemplate;
    // Given to every tile, which colours itself from it. Handed over directly:
    // through the registry it would stay cached after this scene is gone.
    engine::Ref<board::ColorGradientChanger> colorGradientChanger;

    // Raised with every new tile; every indicator runs its fit test.
    engine::Event<board::Tile*> OnNewTile;

    void Awake() override;

    board::Tile& CreateTile();
    board::Tile& CreateTile(const engine::Vec3& pos, const board::TileComponentTypes& tileComponents);
    void CreateIndicators(const board::GridIndex& pos);
    void CreateIndicator(const board::GridIndex& cell);
    void CheckIndicatorNeighbours(board::PlaceableIndicator& placeableIndicator);
    void CheckPlacedTileNeighbours(std::int32_t tileX, std::int32_t tileY);
    void CreateStartTile();
    void CreateAndPlaceTile();

    board::Tile* TileAt(const board::GridIndex& cell) const;
    board::PlaceableIndicator* IndicatorAt(const board::GridIndex& cell) const;
    size_t PlacedTileCount() const { return _tileGridDict.size(); }
    // The placed cells in the order they were filled.
    const std::vector<board::GridIndex>& PlacedCells() const { return _placedCells; }
    // The free cells, in the order their indicators were made.
    std::vector<board::GridIndex> IndicatorCells() const;

private:
    void PlaceNextLater();

    // Free cells in the order their indicators were made: equal distances
    // from the centre keep this order when sorted.
    std::vector<std::pair<board::GridIndex, engine::Ref<board::PlaceableIndicator>>> _placeableIndicatorPosDict;
    std::unordered_map<board::GridIndex, engine::Ref<board::Tile>> _tileGridDict;
    std::vector<board::GridIndex> _placedCells;
    // The board's generation with its two bags (25 Empty, 50 an element;
    // 50 Farm, 50 Forest, 50 City, 0 Road, 0 Water).
    std::unique_ptr<board::TileGeneration> _tileGeneration;
    // The landscape draws from a random source of its own, so the game that
    // follows gets the same board for a seed however long the loading took.
    engine::Random _random;
};

}  // namespace game
