#include "board/TileGeneration.h"

#include <algorithm>

#include "board/Tile.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game::board {
namespace {
// Element weights in kind-list order: Farm, Forest, City, Road, Water.
const std::vector<int> kNoRoadOrWaterRatio = {100, 100, 100, 0, 0};
const std::vector<int> kRoadAndWaterRatio = {20, 20, 20, 100, 100};
const std::vector<int> kRoadRatio = {20, 20, 20, 100, 20};
const std::vector<int> kWaterRatio = {20, 20, 20, 20, 100};
const std::vector<int> kLastElementRatio = {50, 50, 50, 0, 0};
// Empty-bag weights that keep a tile's single road or water going.
const std::vector<int> kNotEmptyRatio = {0, 1};
}  // namespace

TileGeneration::TileGeneration(int farmCount, int forestCount, int cityCount, int roadCount, int riverCount)
    : _emptySpawnRate({25, 50}), _elementSpawnRate({farmCount, forestCount, cityCount, roadCount, riverCount}) {}

void TileGeneration::SetTileComponentTypesForTile(int roadCount, TileComponentTypes& componentTypes,
                                                  int waterCount, bool disableRoadAndWater) {
    for (int i = 0; i < static_cast<int>(componentTypes.size()); ++i) {
        int drawn;
        if (roadCount == 1 || waterCount == 1) {
            _emptySpawnRate.SetNewRatio(kNotEmptyRatio);
            drawn = _emptySpawnRate.GetWithRatio();
        } else {
            drawn = _emptySpawnRate.Get();
        }
        if (drawn == 0)
            componentTypes[i] = TileComponentType::Empty;
        else
            RequestTileComponents(roadCount, i, componentTypes, waterCount, disableRoadAndWater);
    }
}

void TileGeneration::RequestTileComponents(int& roadCount, int i, TileComponentTypes& componentTypes,
                                           int& waterCount, bool disableRoadAndWater) {
    const std::vector<int>* ratio = nullptr;
    if (disableRoadAndWater)
        ratio = &kNoRoadOrWaterRatio;
    else if (roadCount == 1)
        ratio = waterCount == 1 ? &kRoadAndWaterRatio : &kRoadRatio;
    else if (waterCount == 1)
        ratio = &kWaterRatio;
    else if (i == 5 && roadCount == 0 && waterCount == 0)
        ratio = &kLastElementRatio;

    int drawn;
    if (ratio) {
        _elementSpawnRate.SetNewRatio(*ratio);
        drawn = _elementSpawnRate.GetWithRatio();
    } else {
        drawn = _elementSpawnRate.Get();
    }

    const TileComponentType kind = _tileComponentTypeList[drawn];
    componentTypes[i] = kind;
    if (kind == TileComponentType::Road) ++roadCount;
    if (kind == TileComponentType::Water) ++waterCount;
}

namespace {
// Takes a uniformly chosen cell out of the list.
int TakeRandomCell(std::vector<int>& cells) {
    const int at = engine::Random::Global().Range(0, static_cast<int>(cells.size()));
    const int cell = cells[at];
    cells.erase(cells.begin() + at);
    return cell;
}
}  // namespace

TileComponentTypes& SetTilesForWaterAndRoadCount(int roadCount, int waterCount,
                                                 TileComponentTypes& tileComponentTypes) {
    std::vector<TileComponentType> others;
    int roads = 0;
    int waters = 0;
    for (TileComponentType kind : tileComponentTypes) {
        if (kind == TileComponentType::Road)
            ++roads;
        else if (kind == TileComponentType::Water)
            ++waters;
        else
            others.push_back(kind);
    }
    // Wrong counts would place more or fewer roads and waters than the tile
    // has, losing or inventing elements.
    if (roads != roadCount || waters != waterCount || roadCount < 2 || waterCount < 2) {
        engine::Log::Error("Road and water counts do not match the tile's kinds");
        return tileComponentTypes;
    }

    enum class Cell { Empty, Road, RoadReserved, Water };
    std::array<Cell, 6> cells;
    cells.fill(Cell::Empty);
    std::vector<int> freeCells = {0, 1, 2, 3, 4, 5};

    const int firstWater = TakeRandomCell(freeCells);
    const int firstRoad = TakeRandomCell(freeCells);
    cells[firstWater] = Cell::Water;
    cells[firstRoad] = Cell::Road;

    // Reserve an arc for the other roads, growing away from the first water,
    // so that the waters cannot cut the roads apart.
    int up = Tile::GetIndexByIncreasing(firstRoad);
    int down = Tile::GetIndexByDecreasing(firstRoad);
    for (int n = 0; n < roadCount - 1; ++n) {
        bool takeUp;
        if (up == firstWater)
            takeUp = false;
        else if (down == firstWater)
            takeUp = true;
        else
            takeUp = engine::Random::Global().Range(0, 2) == 1;
        if (takeUp) {
            cells[up] = Cell::RoadReserved;
            up = Tile::GetIndexByIncreasing(up);
        } else {
            cells[down] = Cell::RoadReserved;
            down = Tile::GetIndexByDecreasing(down);
        }
    }

    std::vector<int> candidates;
    for (int cell : freeCells)
        if (cells[cell] != Cell::RoadReserved) candidates.push_back(cell);
    for (int n = 0; n < waterCount - 1; ++n) {
        const int cell = TakeRandomCell(candidates);
        freeCells.erase(std::find(freeCells.begin(), freeCells.end(), cell));
        cells[cell] = Cell::Water;
    }

    // An empty cell whose nearest non-empty cells on both sides are waters
    // lies in a river's stretch: a road there would cross it. Both directions
    // wrap around the ring; the first road always stops the walk.
    auto nearestFilled = [&cells](int cell, int (*step)(int)) {
        do cell = step(cell);
        while (cells[cell] == Cell::Empty);
        return cells[cell];
    };
    candidates.clear();
    for (int cell : freeCells) {
        const bool inWaterGap = cells[cell] == Cell::Empty &&
                                nearestFilled(cell, Tile::GetIndexByIncreasing) == Cell::Water &&
                                nearestFilled(cell, Tile::GetIndexByDecreasing) == Cell::Water;
        if (!inWaterGap) candidates.push_back(cell);
    }
    // The reserved arc is never in a gap, so there is room for every road.
    for (int n = 0; n < roadCount - 1; ++n) cells[TakeRandomCell(candidates)] = Cell::Road;

    auto nextOther = others.begin();
    for (int cell = 0; cell < 6; ++cell) {
        if (cells[cell] == Cell::Road)
            tileComponentTypes[cell] = TileComponentType::Road;
        else if (cells[cell] == Cell::Water)
            tileComponentTypes[cell] = TileComponentType::Water;
        else
            tileComponentTypes[cell] = *nextOther++;
    }
    return tileComponentTypes;
}

}  // namespace game::board
