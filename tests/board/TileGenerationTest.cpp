/*
 * Checks the random tile generator by drawing many tiles or single elements under fixed seeds and
 * comparing the results with exact bag proportions or expected weight shares. The first tests
 * flatten 300 six-element tiles into one long run, because bag fillings carry on across tile
 * borders. The middle tests request single elements with chosen road and water counts. The last
 * ones skip the bags and pass hand-written tiles to SetTilesForWaterAndRoadCount, which rearranges
 * them in place. The random source is global, so a test seeds it before it builds a generator or
 * rearranges a tile.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "board/TileGeneration.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game::board {
namespace {

using K = TileComponentType;

// The letters are the ones Describe prints, so a failure text can be compared directly with the
// tile literals below.
constexpr K E = K::Empty, F = K::Farm, O = K::Forest, C = K::City, R = K::Road, W = K::Water;

int Count(const TileComponentTypes& kinds, K kind) {
    int n = 0;
    for (K k : kinds) n += k == kind;
    return n;
}

std::string Describe(const TileComponentTypes& kinds) {
    std::string text;
    // The letters stand in enum order, Empty = 0 to Water = 5, so a reordered or longer enum needs
    // a matching string here.
    for (K k : kinds) text += "EFOCRW"[static_cast<int>(k)];
    return text;
}

// The tiles of a new game: the first ten without roads and rivers.
std::vector<TileComponentTypes> NewGameTiles(TileGeneration& generation, int tileCount) {
    std::vector<TileComponentTypes> tiles(tileCount);
    for (int t = 0; t < tileCount; ++t) generation.SetTileComponentTypesForTile(0, tiles[t], 0, t < 10);
    return tiles;
}

// Both bags hand out their exact proportions over every filling, forced
// draws and the first tiles' road-free draws included.
TEST(TileGeneration, BagsKeepTheirProportionsOverANewGame) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Global().Seed(seed);
        TileGeneration generation(90, 90, 90, 40, 40);
        const std::vector<TileComponentTypes> tiles = NewGameTiles(generation, 300);

        std::vector<K> slots;
        std::vector<K> elements;
        for (int t = 0; t < static_cast<int>(tiles.size()); ++t) {
            if (t < 10) {
                EXPECT_EQ(Count(tiles[t], R) + Count(tiles[t], W), 0) << Describe(tiles[t]);
            }
            for (K k : tiles[t]) {
                slots.push_back(k);
                if (k != E) elements.push_back(k);
            }
        }

        // One filling of the empty bag is 75 slots, 25 empty and 50 filled. 300 tiles give 1800
        // slots, which is 24 whole fillings, so no slot goes unchecked.
        for (size_t start = 0; start + 75 <= slots.size(); start += 75) {
            int empties = 0;
            for (size_t s = start; s < start + 75; ++s) empties += slots[s] == E;
            EXPECT_EQ(empties, 25) << "seed " << seed << ", slots from " << start;
        }
        // 1800 slots at 50 filled in 75 give 1200 elements. One element filling is 3 * 90 + 2 * 40
        // = 350, so the loop checks the windows at 0, 350 and 700 and leaves the last 150
        // elements, part of a fourth filling, unread.
        ASSERT_GE(elements.size(), 700u);
        for (size_t start = 0; start + 350 <= elements.size(); start += 350) {
            std::array<int, 6> byKind{};
            for (size_t s = start; s < start + 350; ++s) ++byKind[static_cast<int>(elements[s])];
            EXPECT_EQ(byKind, (std::array<int, 6>{0, 90, 90, 90, 40, 40}))
                << "seed " << seed << ", elements from " << start;
        }
    }
}

// While a tile holds exactly one road or one water, its next element is never
// empty as long as the empty bag's current filling has element slots left.
TEST(TileGeneration, SingleRoadOrWaterKeepsTheNextElementFilled) {
    int pushed = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Global().Seed(seed);
        TileGeneration generation(90, 90, 90, 40, 40);
        const std::vector<TileComponentTypes> tiles = NewGameTiles(generation, 300);

        int elementSlotsUsed = 0;  // in the empty bag's current filling of 75
        // Runs on over all tiles of a seed. A filling of 75 slots is twelve and a half tiles, so a
        // new one can begin in the middle of a tile. The count relies on array order being the
        // order of drawing.
        int slot = 0;
        for (const TileComponentTypes& tile : tiles) {
            int roads = 0;
            int waters = 0;
            for (int i = 0; i < 6; ++i, ++slot) {
                if (slot % 75 == 0) elementSlotsUsed = 0;
                // Exactly one is meant, not at least one: one road beside two waters still counts,
                // two of each does not. After 50 filled slots the filling has only empties left,
                // so the rule cannot hold and is not checked.
                if ((roads == 1 || waters == 1) && elementSlotsUsed < 50) {
                    EXPECT_NE(tile[i], E) << "seed " << seed << ", tile " << Describe(tile) << ", element " << i;
                    ++pushed;
                }
                elementSlotsUsed += tile[i] != E;
                roads += tile[i] == R;
                waters += tile[i] == W;
            }
        }
    }
    // Guards against a run in which the condition above is hardly ever met and the test passes
    // without checking much.
    EXPECT_GT(pushed, 1000);
}

struct WeightCase {
    int roadCount;
    int waterCount;
    int element;
    bool disableRoadAndWater;
    std::array<double, 5> weights;  // Farm, Forest, City, Road, Water
};

// The kind of an element follows the weight table its tile calls for. The
// bag is large enough that the draws barely change its remaining counts.
TEST(TileGeneration, ElementKindFollowsTheTileSoFar) {
    // Each share is a weight over its row's total: in the first row a road has 100 / 180 = 0.556.
    // The last two rows carry the bag's own proportions, where a road has 40 / 350 = 0.114. Road
    // and water get no weight for the last element of a tile that has neither, nor when they are
    // disabled, even beside a lone road.
    const WeightCase cases[] = {
        {1, 0, 1, false, {20, 20, 20, 100, 20}},
        {1, 2, 3, false, {20, 20, 20, 100, 20}},
        {1, 1, 2, false, {20, 20, 20, 100, 100}},
        {0, 1, 1, false, {20, 20, 20, 20, 100}},
        {2, 1, 4, false, {20, 20, 20, 20, 100}},
        {0, 0, 5, false, {50, 50, 50, 0, 0}},
        {1, 0, 5, true, {100, 100, 100, 0, 0}},
        {0, 0, 0, true, {100, 100, 100, 0, 0}},
        {0, 0, 2, false, {90, 90, 90, 40, 40}},
        {2, 2, 5, false, {90, 90, 90, 40, 40}},
    };
    constexpr int kDraws = 20000;
    for (const WeightCase& c : cases) {
        engine::Random::Global().Seed(7);
        TileGeneration generation(90000, 90000, 90000, 40000, 40000);
        double total = 0;
        for (double w : c.weights) total += w;

        std::array<int, 5> drawn{};
        for (int n = 0; n < kDraws; ++n) {
            TileComponentTypes kinds{};
            // The draw raises both counts through references, so each round starts again from the
            // case's values. Otherwise the first road drawn would move later draws to another row
            // of the table.
            int roads = c.roadCount;
            int waters = c.waterCount;
            generation.RequestTileComponents(roads, c.element, kinds, waters, c.disableRoadAndWater);
            const K kind = kinds[c.element];
            ASSERT_NE(kind, E);
            ++drawn[static_cast<int>(kind) - 1];
            ASSERT_EQ(roads, c.roadCount + (kind == R));
            ASSERT_EQ(waters, c.waterCount + (kind == W));
        }
        for (int k = 0; k < 5; ++k) {
            // With 20000 draws the standard deviation of a share is at most about 0.0035, so 0.02
            // leaves wide room for chance yet still tells the tables apart.
            EXPECT_NEAR(drawn[k] / double(kDraws), c.weights[k] / total, 0.02)
                << "roads " << c.roadCount << ", waters " << c.waterCount << ", element " << c.element
                << ", disabled " << c.disableRoadAndWater << ", kind " << k;
        }
    }
}

// Road-free draws take farm, forest and city units, and only once those are
// gone does a road or water come out.
TEST(TileGeneration, RoadFreeDrawsUseUpFarmForestAndCityFirst) {
    const WeightCase cases[] = {
        {0, 0, 5, false, {}},
        {0, 0, 1, true, {}},
    };
    for (const WeightCase& c : cases) {
        engine::Random::Global().Seed(5);
        TileGeneration generation(2, 3, 1, 4, 4);
        std::string drawn;
        for (int n = 0; n < 7; ++n) {
            TileComponentTypes kinds{};
            int roads = c.roadCount;
            int waters = c.waterCount;
            generation.RequestTileComponents(roads, c.element, kinds, waters, c.disableRoadAndWater);
            drawn += Describe(kinds)[c.element];
        }
        // The bag starts with 2 farm, 3 forest and 1 city units, so the first six draws must use
        // up exactly these. The multiset ignores their order, which is random; the seventh draw
        // has only road and water left.
        EXPECT_EQ(std::multiset<char>(drawn.begin(), drawn.begin() + 6), std::multiset<char>({'F', 'F', 'O', 'O', 'O', 'C'}))
            << drawn;
        EXPECT_TRUE(drawn[6] == 'R' || drawn[6] == 'W') << drawn;
    }
}

// Tries each start and wraps past element 5, so {R, W, W, W, R, R} passes from start 4 through 4,
// 5 and 0. The run is as long as the road count, so a match leaves no road outside it. A tile
// without roads passes.
bool RoadsFormAnArc(const TileComponentTypes& kinds) {
    const int roads = Count(kinds, R);
    for (int start = 0; start < 6; ++start) {
        bool arc = true;
        for (int n = 0; n < roads; ++n) arc = arc && kinds[(start + n) % 6] == R;
        if (arc) return true;
    }
    return false;
}

// Empty counts as another kind here. The list is read from element 0, so a layout that merely
// rotates the others, F C into C F, fails the comparison.
std::vector<K> OtherKinds(const TileComponentTypes& kinds) {
    std::vector<K> others;
    for (K k : kinds)
        if (k != R && k != W) others.push_back(k);
    return others;
}

TEST(TileGeneration, RearrangingKeepsEveryKindAndTheOthersOrder) {
    const TileComponentTypes inputs[] = {
        {R, F, W, C, R, W}, {C, F, R, R, W, W}, {W, R, W, O, R, W},
        {R, R, R, W, E, W}, {W, R, C, W, R, R}, {R, W, R, W, W, W},
    };
    for (const TileComponentTypes& input : inputs) {
        std::set<std::string> layouts;
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            engine::Random::Global().Seed(seed);
            TileComponentTypes kinds = input;
            SetTilesForWaterAndRoadCount(Count(input, R), Count(input, W), kinds);
            for (K k : {E, F, O, C, R, W}) ASSERT_EQ(Count(kinds, k), Count(input, k)) << Describe(kinds);
            ASSERT_EQ(OtherKinds(kinds), OtherKinds(input)) << Describe(kinds);
            layouts.insert(Describe(kinds));
        }
        // For {R, W, R, W, W, W} this demands all there is: two adjacent roads on a full tile have
        // just six positions.
        EXPECT_GT(layouts.size(), 5u) << Describe(input);
    }
}

// With no cell to spare for other kinds the roads always lie side by side.
TEST(TileGeneration, RearrangingFullTilesPutsTheRoadsSideBySide) {
    const TileComponentTypes inputs[] = {
        {R, W, R, W, W, W}, {W, W, W, W, R, R}, {R, W, R, W, R, W}, {W, W, R, R, R, W}, {R, W, R, R, R, W},
    };
    for (const TileComponentTypes& input : inputs) {
        for (std::uint64_t seed = 1; seed <= 500; ++seed) {
            engine::Random::Global().Seed(seed);
            TileComponentTypes kinds = input;
            SetTilesForWaterAndRoadCount(Count(input, R), Count(input, W), kinds);
            ASSERT_TRUE(RoadsFormAnArc(kinds)) << Describe(input) << " became " << Describe(kinds);
        }
    }
}

// A river between two opposite edges splits the tile in two; both roads must
// stay on one side of it, whichever edges the river takes.
TEST(TileGeneration, RearrangingKeepsTwoRoadsOnOneSideOfAStraightRiver) {
    int straightRivers = 0;
    std::set<int> riverEdges;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        engine::Random::Global().Seed(seed);
        TileComponentTypes kinds = {R, F, W, C, R, W};
        SetTilesForWaterAndRoadCount(2, 2, kinds);
        for (int c = 0; c < 3; ++c) {
            // Elements c and c + 3 are opposite edges, so c from 0 to 2 covers the three possible
            // lines. For c = 2 the river joins 2 and 5, and the sides are 3, 4 and 0, 1.
            if (kinds[c] != W || kinds[c + 3] != W) continue;
            ++straightRivers;
            riverEdges.insert(c);
            const bool firstSide = kinds[c + 1] == R && kinds[c + 2] == R;
            const bool secondSide = kinds[(c + 4) % 6] == R && kinds[(c + 5) % 6] == R;
            EXPECT_TRUE(firstSide || secondSide) << Describe(kinds);
        }
    }
    EXPECT_GT(straightRivers, 100);
    EXPECT_EQ(riverEdges.size(), 3u);
}

TEST(TileGeneration, RearrangingWithCountsThatDoNotFitLeavesTheTile) {
    struct Case {
        TileComponentTypes kinds;
        int roads;
        int waters;
    };
    // The first case claims three roads where the tile has two. The other two state their counts
    // correctly but have a single road or a single water, which is refused as well.
    const Case cases[] = {
        {{R, R, W, W, F, F}, 3, 2},
        {{R, W, W, W, F, F}, 1, 3},
        {{R, R, W, F, F, F}, 2, 1},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        TileComponentTypes kinds = c.kinds;
        SetTilesForWaterAndRoadCount(c.roads, c.waters, kinds);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

}  // namespace
}  // namespace game::board
