#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/SpawnRate.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace game::board {
namespace {

// A seed whose first draw point is exactly 1, the top end of the range.
constexpr std::uint64_t kSeedOfTopDrawPoint = 8280086;

struct BagCase {
    const char* name;
    std::vector<int> counts;
    std::vector<int> ratio;  // the weights of the forced draws mixed in
};

// Every filling hands out each unit exactly once, whether the draws are plain
// or forced, and the bag then starts over from full.
TEST(SpawnRate, EveryFillingHandsOutEachUnitOnce) {
    const BagCase cases[] = {
        {"element bag", {90, 90, 90, 40, 40}, {20, 20, 20, 100, 20}},
        {"empty bag", {25, 50}, {0, 1}},
        {"zero weight for a live index", {3, 0, 7}, {0, 5, 1}},
    };
    for (const BagCase& c : cases) {
        int fullBag = 0;
        for (int count : c.counts) fullBag += count;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Global().Seed(seed);
            SpawnRate bag(c.counts);
            for (int filling = 0; filling < 3; ++filling) {
                std::vector<int> drawn(c.counts.size(), 0);
                for (int n = 0; n < fullBag; ++n) {
                    int index;
                    if (n % 3 == 0) {
                        bag.SetNewRatio(c.ratio);
                        index = bag.GetWithRatio();
                    } else {
                        index = bag.Get();
                    }
                    ASSERT_GE(index, 0);
                    ASSERT_LT(index, static_cast<int>(c.counts.size()));
                    ++drawn[index];
                }
                EXPECT_EQ(drawn, c.counts) << c.name << ", seed " << seed << ", filling " << filling;
            }
        }
    }
}

TEST(SpawnRate, ForcedDrawFallsBackToTheRemainingUnits) {
    engine::Random::Global().Seed(3);
    SpawnRate bag({25, 50});
    std::string drawn;
    for (int n = 0; n < 76; ++n) {
        bag.SetNewRatio({0, 1});
        drawn += static_cast<char>('0' + bag.GetWithRatio());
    }
    // The favoured units first, then what is left, then a fresh filling.
    EXPECT_EQ(drawn, std::string(50, '1') + std::string(25, '0') + "1");
}

// A draw point at the very top lies past the last interval by rounding; it
// must go to the last unit in the bag, never to a used-up index 0.
TEST(SpawnRate, DrawPointAtTheTopTakesTheLastIndexInTheBag) {
    engine::Random::Global().Seed(1);
    SpawnRate bag({1, 1});
    bag.SetNewRatio({1, 0});
    ASSERT_EQ(bag.GetWithRatio(), 0);

    engine::Random::Global().Seed(kSeedOfTopDrawPoint);
    EXPECT_EQ(bag.Get(), 1);

    // The bag refilled with both units.
    std::vector<int> drawn(2, 0);
    for (int n = 0; n < 2; ++n) ++drawn[bag.Get()];
    EXPECT_EQ(drawn, (std::vector<int>{1, 1}));

    engine::Random::Global().Seed(kSeedOfTopDrawPoint);
    bag.SetNewRatio({1, 1});
    EXPECT_EQ(bag.GetWithRatio(), 1);
}

TEST(SpawnRate, BagWithoutUnitsLogsAndDrawsZero) {
    const std::vector<std::vector<int>> bags = {{}, {0, 0}, {0}};
    for (const auto& counts : bags) {
        engine::LogCapture log;
        SpawnRate bag(counts);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Rate max count must be bigger than 0"});
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(bag.Get(), 0);
            bag.SetNewRatio({1, 1});
            EXPECT_EQ(bag.GetWithRatio(), 0);
        }
    }
    engine::LogCapture log;
    SpawnRate bag({0, 1});
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(bag.Get(), 1);
}

// Counts from a remote configuration that a bag cannot hold: a negative one
// counts as nothing, and a total past the int range is cut to fit.
TEST(SpawnRate, CountsABagCannotHoldAreLoggedAndMadeToFit) {
    {
        engine::LogCapture log;
        engine::Random::Global().Seed(5);
        SpawnRate bag({-40, 2, 1});
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Rate count -40 of index 0 is negative; it counts as 0"});
        std::vector<int> drawn(3, 0);
        for (int n = 0; n < 6; ++n) ++drawn[bag.Get()];  // two full fillings
        EXPECT_EQ(drawn, (std::vector<int>{0, 4, 2}));
    }
    {
        engine::LogCapture log;
        engine::Random::Global().Seed(5);
        const int max = std::numeric_limits<int>::max();
        SpawnRate bag({max, max, 5});
        EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                    "Rate counts add up to more than a bag holds; index 1 is cut to 0",
                                    "Rate counts add up to more than a bag holds; index 2 is cut to 0"}));
        for (int n = 0; n < 100; ++n) EXPECT_EQ(bag.Get(), 0);
    }
}

}  // namespace
}  // namespace game::board
