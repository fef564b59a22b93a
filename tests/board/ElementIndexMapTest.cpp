// The tile's element maps sit in six slots instead of an ordered map's nodes;
// they must answer exactly as the ordered map did, whatever the sequence.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "board/ElementIndexMap.h"

namespace {

using game::board::ElementIndexMap;

std::vector<std::pair<int, int>> Pairs(const ElementIndexMap<int>& m) {
    std::vector<std::pair<int, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}
// The ordered map iterates by ascending key, so comparing these vectors also checks the order in
// which the flat map yields its entries.
std::vector<std::pair<int, int>> Pairs(const std::map<int, int>& m) { return {m.begin(), m.end()}; }

TEST(ElementIndexMap, AnswersLikeTheOrderedMapOverRandomOperations) {
    ElementIndexMap<int> flat;
    std::map<int, int> ordered;
    unsigned seed = 7;
    for (int step = 0; step < 3000; ++step) {
        // Unsigned overflow wraps by definition, so the sequence repeats on each run. Key, value
        // and operation come from higher bits because the low bits of such a generator cycle
        // quickly. With a 32-bit unsigned, the first step turns 7 into 3429651764, giving key 1,
        // value 32 and operation 4, a lookup in two empty maps.
        seed = seed * 1103515245u + 12345u;
        const int key = static_cast<int>((seed >> 8) % 6);
        const int value = static_cast<int>((seed >> 16) % 100);
        switch ((seed >> 24) % 5) {
            case 0: EXPECT_EQ(flat.emplace(key, value).second, ordered.emplace(key, value).second); break;
            case 1: flat[key] = value, ordered[key] = value; break;
            case 2: EXPECT_EQ(flat.erase(key), ordered.erase(key)); break;
            case 3: if (seed % 7 == 0) flat.clear(), ordered.clear(); break;
            case 4: {
                const auto mine = flat.find(key);
                const auto theirs = ordered.find(key);
                // This must stop the test on a mismatch, or the comparison below could dereference
                // the flat map's end.
                ASSERT_EQ(mine == flat.end(), theirs == ordered.end());
                if (theirs != ordered.end()) {
                    EXPECT_EQ(mine->second, theirs->second);
                }
                break;
            }
        }
        ASSERT_EQ(Pairs(flat), Pairs(ordered)) << "step " << step;
        ASSERT_EQ(flat.size(), ordered.size());
        ASSERT_EQ(flat.empty(), ordered.empty());
    }
    const ElementIndexMap<int> copy = flat;
    EXPECT_EQ(Pairs(copy), Pairs(ordered));
}

// Access that could create an entry throws for a bad key, while pure lookups just report it
// absent.
TEST(ElementIndexMap, KeysOutsideTheSixEdgesAreRefused) {
    ElementIndexMap<int> m;
    EXPECT_THROW(m[6], std::out_of_range);
    EXPECT_THROW(m.emplace(-1, 1), std::out_of_range);
    EXPECT_THROW(m.at(2), std::out_of_range);  // absent
    EXPECT_EQ(m.count(9), 0u);
    EXPECT_TRUE(m.find(9) == m.end());
}

}  // namespace
