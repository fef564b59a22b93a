// The save record's placed tiles, in chunks shared by every copy: whatever
// one list does (tiles added and taken off across a chunk's end, a tile
// changed in a full chunk, cleared), it holds what a plain vector given the
// same steps holds, and a copy taken before holds what it held then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/PlacedTileList.h"

namespace {

using game::PlacedTileData;
using game::PlacedTileList;
// Step sizes and positions below are written in terms of this, so they keep falling around a
// chunk's end if the chunk size changes.
constexpr std::size_t kChunk = PlacedTileList::kChunkTiles;

// The fields vary with different periods, so a tile that lands in the wrong place seldom compares
// equal. Tile(8) has 3 at the head of its second list, then 120 degrees, 8, -8 and false.
PlacedTileData Tile(int n) { return {{0, 1, 2, 3, 4, 5}, {n % 5, 1, 2, 3, 4, 0}, 60.0f * (n % 6), n, -n, n % 7 == 0}; }
// One whose lists do not pack (only a damaged file has one): kept whole.
PlacedTileData Unusual(int n) {
    // The remainder by 3 picks the form: 0 gives a list of seven entries instead of six, 1 gives
    // an index of -n, 2 gives a type from 16 to 20.
    PlacedTileData tile = Tile(n);
    if (n % 3 == 0) tile.tileElementTypeList = {1, 2, 3, 4, 5, 0, n % 9};
    else if (n % 3 == 1) tile.tileElementIndexList = {0, 1, 2, 3, 4, -n};
    else tile.tileElementTypeList = {16 + n % 5, 1, 2, 3, 4, 5};
    return tile;
}

void ExpectSame(const PlacedTileList& list, const std::vector<PlacedTileData>& expected) {
    // A failed ASSERT leaves only this helper, but it does so before expected[i] could be read
    // past its end.
    ASSERT_EQ(list.size(), expected.size());
    EXPECT_EQ(list.empty(), expected.empty());
    std::size_t i = 0;
    // Iteration and indexing are checked separately against the same vector.
    for (const PlacedTileData& tile : list) {
        ASSERT_EQ(tile, expected[i]) << "tile " << i;
        ASSERT_EQ(list[i], expected[i]) << "tile " << i;
        ++i;
    }
    EXPECT_EQ(i, expected.size());
}

// Each step runs on the list and on a plain vector in lockstep. The pair is compared after every
// step and a copy of both is kept, to be compared again once all steps have run.
TEST(PlacedTileList, EveryStepHoldsWhatAVectorHoldsAndCopiesTakenBeforeKeepTheirTiles) {
    using Step = std::function<void(PlacedTileList&, std::vector<PlacedTileData>&)>;
    auto push = [](int from, int count) -> Step {
        // Captured by value, since the step runs after the factory's parameters are gone.
        return [=](PlacedTileList& list, std::vector<PlacedTileData>& v) {
            for (int n = from; n < from + count; ++n) {
                list.push_back(Tile(n));
                v.push_back(Tile(n));
            }
        };
    };
    auto pushUnusual = [](int from, int count) -> Step {
        return [=](PlacedTileList& list, std::vector<PlacedTileData>& v) {
            for (int n = from; n < from + count; ++n) {
                // Every fourth tile is unusual, and twelve in a row cover all three forms: 35000,
                // 35004 and 35008 leave remainders 2, 0 and 1 by 3.
                const PlacedTileData tile = n % 4 == 0 ? Unusual(n) : Tile(n);
                list.push_back(tile);
                v.push_back(tile);
            }
        };
    };
    auto cut = [](std::size_t count) -> Step {
        return [=](PlacedTileList& list, std::vector<PlacedTileData>& v) {
            // A count above the current size grows the list, and the added tiles must equal the
            // vector's value-initialized ones.
            list.resize(count);
            v.resize(count);
        };
    };
    auto change = [](std::size_t at, PlacedTileData tile) -> Step {
        return [=](PlacedTileList& list, std::vector<PlacedTileData>& v) {
            list.Set(at, tile);
            v[at] = tile;
        };
    };
    // Order matters, as positions rely on the size reached so far: after the third step it is 2 *
    // kChunk + 7, so 2 * kChunk + 2 lies in the open chunk.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"to a chunk short of one", push(0, static_cast<int>(kChunk) - 1)},
        {"the chunk filled", push(10000, 1)},
        {"two chunks and some", push(20000, static_cast<int>(kChunk) + 7)},
        {"a tile of the first full chunk changed", change(3, Tile(30000))},
        {"a tile of the last, open chunk changed", change(2 * kChunk + 2, Tile(30001))},
        {"tiles that do not pack, in a full chunk and the open one", [&](PlacedTileList& list, std::vector<PlacedTileData>& v) {
             change(kChunk + 1, Unusual(30002))(list, v);
             change(2 * kChunk + 3, Unusual(30003))(list, v);
             // Same position as the line before, so one unusual tile replaces another.
             change(2 * kChunk + 3, Unusual(30004))(list, v);
         }},
        {"unusual tiles across a chunk's end", pushUnusual(35000, static_cast<int>(kChunk))},
        {"cut among them, in a full chunk", cut(3 * kChunk - 5)},
        {"popped back into a full chunk", [](PlacedTileList& list, std::vector<PlacedTileData>& v) {
             for (int i = 0; i < 9; ++i) {
                 list.pop_back();
                 v.pop_back();
             }
         }},
        {"cut in the first chunk", cut(kChunk / 2)},
        {"grown past it again", push(40000, static_cast<int>(kChunk))},
        {"cut at a chunk's end", cut(kChunk)},
        {"grown with empty tiles", cut(kChunk + 3)},
        {"cleared", [](PlacedTileList& list, std::vector<PlacedTileData>& v) {
             list.clear();
             v.clear();
         }},
        {"a new board", push(50000, 3)},
    };
    PlacedTileList list;
    std::vector<PlacedTileData> expected;
    std::vector<std::pair<PlacedTileList, std::vector<PlacedTileData>>> copies;
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step(list, expected);
        ExpectSame(list, expected);
        // Taken after every step, so later steps work on chunks these copies may still share.
        copies.emplace_back(list, expected);
        EXPECT_TRUE(copies.back().first == list);
        // A copy changed on its own leaves the list as it is.
        if (!list.empty()) {
            // Changing the first tile and appending one touches both ends of the copy. An empty
            // list has no first tile to read.
            PlacedTileList changed = list;
            PlacedTileData first = changed[0];
            first.tileXGrid += 1;
            changed.Set(0, first);
            changed.push_back(Tile(7));
            EXPECT_FALSE(changed == list);
            ExpectSame(list, expected);
        }
    }
    // One copy was added per step, so the same index names the step it followed.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(steps[i].first);
        ExpectSame(copies[i].first, copies[i].second);
    }
}

}  // namespace
