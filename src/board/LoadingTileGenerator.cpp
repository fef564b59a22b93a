/*
 * Grows a small hexagon landscape on a repeating timer, with nobody playing. Awake seeds a private
 * random source, subscribes the indicators to new tiles, lays the start tile and starts the timer.
 * Each tick makes a tile, lets the indicators test it, picks a near free cell, turns the tile to
 * fit and records it. The grid of tiles and the ordered list of indicators are the shared state: a
 * cell gaining a tile leaves the list, and its empty neighbours join it.
 */
#include "board/LoadingTileGenerator.h"

#include <algorithm>
#include <utility>

#include "board/HexagonHelper.h"
#include "board/TileComponentType.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace game {

using board::GridIndex;
using board::HexagonHelper;
using board::PlaceableIndicator;
using board::Tile;

namespace {

// Lends `own` to the code that draws from the global source, for one scope.
class UsingRandom {
public:
    // Swaps the two states, so while this lives the global source's own state is parked in `own`.
    // Scopes on the same source must not nest: the second swap would put the global state back
    // early.
    explicit UsingRandom(engine::Random& own) : _own(own) { std::swap(_own, engine::Random::Global()); }
    ~UsingRandom() { std::swap(_own, engine::Random::Global()); }
    UsingRandom(const UsingRandom&) = delete;
    UsingRandom& operator=(const UsingRandom&) = delete;

private:
    engine::Random& _own;
};

}  // namespace

void LoadingTileGenerator::Awake() {
    // A stream of its own, derived from the global one without drawing from it.
    _random = engine::Random::Global();
    // Steps the copy once, so that its next draw is not the one the global source gives next.
    _random.NextU64();
    _tileGeneration = std::make_unique<board::TileGeneration>(50, 50, 50, 0, 0);
    // Each new tile is tried on every free cell, as the board's indicators do.
    OnNewTile.Add([this](const void* sender, Tile* const& tile) {
        for (auto& [cell, indicator] : _placeableIndicatorPosDict)
            if (PlaceableIndicator* i = indicator.Get()) i->SetEnableValueForIndicator(sender, tile);
    });
    CreateStartTile();
    PlaceNextLater();
}

// The next call is queued only after a placement returns, so one is pending at a time, and a tick
// that places nothing still keeps the chain going.
void LoadingTileGenerator::PlaceNextLater() {
    Invoke("CreateAndPlaceTile", PlacementInterval, [this] {
        CreateAndPlaceTile();
        PlaceNextLater();
    });
}

Tile& LoadingTileGenerator::CreateTile() {
    board::TileComponentTypes types{};
    _tileGeneration->SetTileComponentTypesForTile(0, types, 0, false);
    return CreateTile(board::GetWorldPositionByGridIndex({0, 0}), types);
}

Tile& LoadingTileGenerator::CreateTile(const engine::Vec3& pos, const board::TileComponentTypes& tileComponents) {
    Tile* tile = scene().InstantiateAs<Tile>(tileTemplate, pos, engine::Quat(1, 0, 0, 0));
    tile->SetColorGradientChanger(colorGradientChanger.Get());
    tile->ConstructTile(tileComponents);
    return *tile;
}

// Null both for a cell never filled and for a recorded tile that no longer exists.
Tile* LoadingTileGenerator::TileAt(const GridIndex& cell) const {
    auto it = _tileGridDict.find(cell);
    return it == _tileGridDict.end() ? nullptr : it->second.Get();
}

PlaceableIndicator* LoadingTileGenerator::IndicatorAt(const GridIndex& cell) const {
    for (const auto& [at, indicator] : _placeableIndicatorPosDict)
        if (at == cell) return indicator.Get();
    return nullptr;
}

std::vector<GridIndex> LoadingTileGenerator::IndicatorCells() const {
    std::vector<GridIndex> cells;
    for (const auto& [cell, indicator] : _placeableIndicatorPosDict) cells.push_back(cell);
    return cells;
}

void LoadingTileGenerator::CreateIndicators(const GridIndex& pos) {
    for (const GridIndex& offset : HexagonHelper::NeighboursOf(pos)) {
        const GridIndex n = pos + offset;
        // Skips cells already holding a tile or an indicator, so a cell bordering two placed tiles
        // is not listed twice.
        if (!TileAt(n) && !IndicatorAt(n)) CreateIndicator(n);
    }
}

void LoadingTileGenerator::CreateIndicator(const GridIndex& cell) {
    PlaceableIndicator* indicator = scene().InstantiateAs<PlaceableIndicator>(
        placeableIndicatorTemplate, board::GetWorldPositionByGridIndex(cell), engine::Quat(1, 0, 0, 0));
    if (!indicator) return;
    indicator->Construct(cell.x, cell.y);
    _placeableIndicatorPosDict.emplace_back(cell, indicator);
    CheckIndicatorNeighbours(*indicator);
}

// A new indicator looks up the tiles already round it; CheckPlacedTileNeighbours covers the other
// direction, telling existing indicators of a new tile.
void LoadingTileGenerator::CheckIndicatorNeighbours(PlaceableIndicator& placeableIndicator) {
    placeableIndicator.RecordPlacedNeighbours([this](const GridIndex& c) { return TileAt(c); });
}

void LoadingTileGenerator::CheckPlacedTileNeighbours(std::int32_t tileX, std::int32_t tileY) {
    const GridIndex placed{tileX, tileY};
    if (Tile* tile = TileAt(placed))
        PlaceableIndicator::TellNeighboursOfPlacedTile(*tile, placed, [this](const GridIndex& c) { return IndicatorAt(c); });
}

void LoadingTileGenerator::CreateStartTile() {
    board::TileComponentTypes empty{};
    empty.fill(board::TileComponentType::Empty);
    Tile& tile = CreateTile(board::GetWorldPositionByGridIndex({0, 0}), empty);
    tile.SetColor();
    tile.SetTilePlaceValues(0, 0, false);
    // Recorded before the indicators are made, as they find this tile through TileAt.
    _tileGridDict[{0, 0}] = &tile;
    _placedCells.push_back({0, 0});
    CheckPlacedTileNeighbours(0, 0);
    CreateIndicators({0, 0});
}

void LoadingTileGenerator::CreateAndPlaceTile() {
    UsingRandom scope(_random);
    Tile& tile = CreateTile();
    tile.SetColor();
    OnNewTile.Raise(this, &tile);

    std::vector<PlaceableIndicator*> indicators;
    for (auto& [cell, indicator] : _placeableIndicatorPosDict)
        if (indicator) indicators.push_back(indicator.Get());
    // Stable, so that the same draw picks the same cell among equally distant ones.
    std::stable_sort(indicators.begin(), indicators.end(), [](PlaceableIndicator* a, PlaceableIndicator* b) {
        return glm::length(a->transform().Position()) < glm::length(b->transform().Position());
    });
    std::erase_if(indicators, [](PlaceableIndicator* i) { return i->IsIndicatorHasDisabled(); });
    if (indicators.empty()) {  // cannot happen without roads and rivers; nothing is left lying about
        engine::Destroy(tile.gameObject());
        return;
    }
    // With one or two candidates the nearest is taken and nothing is drawn; with three or more the
    // draw gives index 0, 1 or 2.
    PlaceableIndicator& chosen =
        *indicators[indicators.size() >= 3 ? static_cast<size_t>(engine::Random::Global().Range(0, 3)) : 0];

    const engine::Vec3 at = chosen.transform().Position();
    tile.transform().SetPosition(at);
    chosen.CalculateRotationsForCurrentTile(this, &tile);
    const std::vector<float>& yaws = chosen.availableRotationsForCurrentTile;
    // The yaw is compared exactly. With fitting yaws 60 and 180, a tile at 60 stays as it is,
    // while one at 0 is turned to 60, the first in the list.
    const float yaw = board::ReadYaw(tile.transform());
    if (!chosen.IsIndicatorHasDisabled() && !yaws.empty() && std::find(yaws.begin(), yaws.end(), yaw) == yaws.end()) {
        tile.transform().SetEulerAngles({0.0f, yaws.front(), 0.0f});
        tile.SetElementsAfterRotate();
    }
    tile.SetColor();
    tile.transform().SetPosition(at);

    const GridIndex g = board::GetGridIndexByWorldPosition(tile.transform().Position());
    if (TileAt(g)) return;  // the tile stays where it is, unrecorded
    _tileGridDict[g] = &tile;
    _placedCells.push_back(g);
    auto it = std::find_if(_placeableIndicatorPosDict.begin(), _placeableIndicatorPosDict.end(),
                           [&](const auto& entry) { return entry.first == g; });
    // `chosen` normally refers to this indicator, so it must not be used from here on.
    if (it != _placeableIndicatorPosDict.end()) {
        if (PlaceableIndicator* indicator = it->second.Get()) engine::Destroy(indicator->gameObject());
        _placeableIndicatorPosDict.erase(it);
    }
    engine::Vec3 grounded = tile.transform().Position();
    grounded.y = 0;
    tile.transform().SetPosition(grounded);
    tile.SetTilePlaceValues(g.x, g.y, false);
    // Existing indicators are told before new ones are made; the new ones read the tile from the
    // grid, so the reverse order would inform them twice.
    CheckPlacedTileNeighbours(g.x, g.y);
    CreateIndicators(g);
}

}  // namespace game
