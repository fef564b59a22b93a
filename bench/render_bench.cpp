// One rendered frame of a board of 1,000 and of 10,000 placed tiles, offscreen
// at the default 540 x 960, through the game camera's usual view of the board.
// Targets: at most 100 draw calls at 10,000 tiles; the 10,000-tile frame at
// most 3 times the 1,000-tile one (the renderer culls what the camera cannot see).
#include <benchmark/benchmark.h>

#include "../tests/platform/RenderFixture.h"

namespace {

// Cells in rings around (0, 0), the way a board grows from its start tile.
std::vector<std::pair<int, int>> BoardCells(int count) {
    std::vector<std::pair<int, int>> cells;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int r = 0; static_cast<int>(cells.size()) < count && r <= side; ++r)
        for (int x = -r; x <= r; ++x)
            for (int y = -r; y <= r; ++y)
                if ((std::abs(x) == r || std::abs(y) == r) && static_cast<int>(cells.size()) < count)
                    cells.emplace_back(x, y);
    return cells;
}

void BM_RenderBoard(benchmark::State& state) {
    engine::Engine engine;
    const int tiles = static_cast<int>(state.range(0));
    engine.Scenes().Register("Board", [tiles](engine::Scene& scene) {
        render_fixture::AddCamera(scene, {0, 0, 0}, 10);
        unsigned seed = 12345;
        for (const auto& [x, y] : BoardCells(tiles)) {
            int kinds[6];
            for (int& k : kinds) {
                seed = seed * 1103515245u + 12345u;
                k = static_cast<int>((seed >> 16) % 6);
            }
            render_fixture::AddTile(scene, x, y, kinds);
        }
    });
    engine.Scenes().LoadScene("Board");
    engine.RunFrame(1.0f / 60);
    render_fixture::Offscreen offscreen;
    if (!offscreen.Open(540, 960)) {
        state.SkipWithError(offscreen.error.c_str());
        return;
    }
    offscreen.Draw(engine);
    for (auto _ : state) {
        offscreen.renderer.Render(engine, 540, 960);
        glFinish();  // count the drawing itself, not just handing it to the driver
    }
    state.counters["draw_calls"] = offscreen.renderer.DrawCalls();
    state.counters["renderers"] = static_cast<double>(engine.ActiveScene()->Renderers().size());
}
BENCHMARK(BM_RenderBoard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
