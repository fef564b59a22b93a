// The loading scene's growing landscape, on its own scene: one tile every
// 0.2 s, always on one of the three free cells nearest the centre, made only
// of farm, forest, city and empty edges, on a connected patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "board/HexagonHelper.h"
#include "content/DecorationContent.h"
#include "content/LoadingLandscape.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "board/LoadingTileGenerator.h"
#include "framework/Singleton.h"

namespace {

using game::LoadingTileGenerator;
using game::board::GridIndex;
using game::board::TileComponentType;

class LoadingLandscape : public ::testing::Test {
protected:
    LoadingLandscape() {
        brenvo_core::Singleton::RemoveAll();
        engine.Random().Seed(11);
        engine.Scenes().Register("Landscape", [](engine::Scene& scene) { content::AddLoadingLandscape(scene); });
        engine.Scenes().LoadScene("Landscape");
        engine.RunFrame(1.0f / 60);
    }
    ~LoadingLandscape() override { brenvo_core::Singleton::RemoveAll(); }
    LoadingTileGenerator& generator() { return *engine::FindObjectOfType<LoadingTileGenerator>(); }
    static float Distance(const GridIndex& cell) {
        return glm::length(game::board::GetWorldPositionByGridIndex(cell));
    }

    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(LoadingLandscape, ATileEveryFifthOfASecondNextToTheLand) {
    EXPECT_EQ(generator().PlacedTileCount(), 1u);  // the empty start tile
    EXPECT_EQ(generator().IndicatorCells().size(), 6u);
    engine.RunFor(0.16f);  // with the first frame: just short of 0.2 s
    EXPECT_EQ(generator().PlacedTileCount(), 1u);
    engine.RunFor(0.05f);
    ASSERT_EQ(generator().PlacedTileCount(), 2u);
    const auto& ring = game::board::HexagonHelper::NeighboursOf({0, 0});
    EXPECT_NE(std::find(ring.begin(), ring.end(), generator().PlacedCells()[1]), ring.end());
    engine.RunFor(1.8f);
    EXPECT_EQ(generator().PlacedTileCount(), 11u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LoadingLandscape, GrowsOutwardOnConnectedLandWithoutRoadsOrRivers) {
    for (int step = 0; step < 40; ++step) {
        std::vector<float> free;
        for (const GridIndex& cell : generator().IndicatorCells()) free.push_back(Distance(cell));
        std::sort(free.begin(), free.end());
        generator().CreateAndPlaceTile();
        const GridIndex landed = generator().PlacedCells().back();
        ASSERT_EQ(generator().PlacedTileCount(), static_cast<size_t>(step + 2));
        EXPECT_LE(Distance(landed), free[std::min<size_t>(2, free.size() - 1)] + 1e-4f) << "step " << step;
        bool touches = false;
        for (const GridIndex& offset : game::board::HexagonHelper::NeighboursOf(landed))
            touches = touches || (landed + offset != landed && generator().TileAt(landed + offset) &&
                                  std::find(generator().PlacedCells().begin(), generator().PlacedCells().end() - 1,
                                            landed + offset) != generator().PlacedCells().end() - 1);
        EXPECT_TRUE(touches) << "step " << step;
        EXPECT_EQ(generator().IndicatorAt(landed), nullptr);
    }
    std::set<TileComponentType> kinds;
    for (const GridIndex& cell : generator().PlacedCells())
        for (TileComponentType kind : generator().TileAt(cell)->ComponentTypes()) kinds.insert(kind);
    EXPECT_EQ(kinds.count(TileComponentType::Road), 0u);
    EXPECT_EQ(kinds.count(TileComponentType::Water), 0u);
    EXPECT_EQ(kinds.count(TileComponentType::Farm) + kinds.count(TileComponentType::Forest) +
                  kinds.count(TileComponentType::City),
              3u);
    // No free cell is left inside the land: it grew in rings.
    for (const GridIndex& cell : generator().IndicatorCells()) EXPECT_EQ(generator().TileAt(cell), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

// The game after the loading scene draws the same numbers for a seed however
// many tiles the landscape grew meanwhile.
TEST(LoadingLandscapeRandom, LeavesTheGamesRandomStreamAlone) {
    brenvo_core::Singleton::RemoveAll();
    engine::Engine engine;
    engine.Random().Seed(42);
    engine::Random expected = engine.Random();
    engine.Scenes().Register("Landscape", [](engine::Scene& scene) { content::AddLoadingLandscape(scene); });
    engine.Scenes().LoadScene("Landscape");
    engine.RunFor(1.5f);
    ASSERT_GE(engine::FindObjectOfType<LoadingTileGenerator>()->PlacedTileCount(), 7u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine.Random().NextU64(), expected.NextU64());
    // Nor does it leave its colour source cached in the registry: the next
    // scene's own is found (a cached one would read as gone).
    engine.Scenes().Register("Next", [](engine::Scene& scene) { content::AddColorGradientChanger(scene); });
    engine.Scenes().LoadScene("Next");
    engine.RunFrame(1.0f / 60);
    EXPECT_NE(brenvo_core::Singleton::Get<game::board::ColorGradientChanger>(), nullptr);
    brenvo_core::Singleton::RemoveAll();
}

}  // namespace
