// A full filling of the element bag (350 draws with the default counts), and
// the kinds of a new game's 50 tiles.
#include <benchmark/benchmark.h>

#include "board/SpawnRate.h"
#include "board/TileGeneration.h"
#include "engine/Random.h"

namespace {

void BM_ElementBagFullFilling(benchmark::State& state) {
    engine::Random::Global().Seed(1);
    game::board::SpawnRate bag({90, 90, 90, 40, 40});
    for (auto _ : state) {
        // The bag refills after its 350th draw, so every pass starts full.
        int sum = 0;
        for (int n = 0; n < 350; ++n) sum += bag.Get();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 350);
}
BENCHMARK(BM_ElementBagFullFilling);

void BM_NewGameTileKinds(benchmark::State& state) {
    engine::Random::Global().Seed(1);
    game::board::TileGeneration generation(90, 90, 90, 40, 40);
    for (auto _ : state) {
        for (int t = 0; t < 50; ++t) {
            game::board::TileComponentTypes kinds{};
            generation.SetTileComponentTypesForTile(0, kinds, 0, t < 10);
            int roads = 0;
            int waters = 0;
            for (auto k : kinds) {
                roads += k == game::board::TileComponentType::Road;
                waters += k == game::board::TileComponentType::Water;
            }
            if (roads > 1 && waters > 1) game::board::SetTilesForWaterAndRoadCount(roads, waters, kinds);
            benchmark::DoNotOptimize(kinds);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_NewGameTileKinds);

}  // namespace
