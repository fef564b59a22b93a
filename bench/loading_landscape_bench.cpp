// The loading landscape's growth: 5 s of the loading scene's landscape (25
// tiles) at 60 frames a second; reports the slowest frame, which must stay
// under 16 ms (a placement frame builds and decorates one tile).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "../tests/platform/RenderFixture.h"
#include "content/LoadingLandscape.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "board/LoadingTileGenerator.h"
#include "framework/Singleton.h"

namespace {

void BM_LoadingLandscapeGrowth(benchmark::State& state) {
    double slowestMs = 0;
    size_t tiles = 0;
    for (auto _ : state) {
        brenvo_core::Singleton::RemoveAll();
        engine::Engine e;
        e.Random().Seed(3);
        e.Scenes().Register("Landscape", [](engine::Scene& scene) { content::AddLoadingLandscape(scene); });
        e.Scenes().LoadScene("Landscape");
        for (int frame = 0; frame < 300; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            e.RunFrame(1.0f / 60.0f);
            slowestMs = std::max(
                slowestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        if (auto* generator = e.FindObjectOfType<game::LoadingTileGenerator>()) tiles = generator->PlacedTileCount();
    }
    brenvo_core::Singleton::RemoveAll();
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["slowest_frame_ms"] = slowestMs;
}
BENCHMARK(BM_LoadingLandscapeGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

// The real loading scene drawn offscreen at 540 x 960 while its landscape
// grows, up to the switch to the game scene: logic and drawing of each frame
// (glFinish included). The first frame (shaders, font atlas) is reported apart.
void BM_LoadingSceneFrames(benchmark::State& state) {
    // The game scene it switches to saves: into a folder of its own, gone afterwards.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hexvale-loading-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::DataFolder::SetPath(dataDir.string());
    render_fixture::Offscreen offscreen;
    if (!offscreen.Open(540, 960)) {
        state.SkipWithError(offscreen.error.c_str());
        return;
    }
    double firstMs = 0, slowestMs = 0;
    for (auto _ : state) {
        brenvo_core::Singleton::RemoveAll();
        engine::Engine e;
        e.Random().Seed(3);
        content::RegisterScenes(e.Scenes());
        e.Scenes().LoadScene(content::kLoadingScene);
        for (int frame = 0; frame < 150; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            e.RunFrame(1.0f / 60.0f);
            if (!e.FindObjectOfType<game::LoadingTileGenerator>()) break;  // the game scene took over
            offscreen.renderer.Render(e, 540, 960);
            glFinish();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (frame == 0) firstMs = std::max(firstMs, ms);
            else slowestMs = std::max(slowestMs, ms);
        }
    }
    brenvo_core::Singleton::RemoveAll();
    engine::DataFolder::SetPath("");
    std::filesystem::remove_all(dataDir);
    state.counters["first_frame_ms"] = firstMs;
    state.counters["slowest_later_frame_ms"] = slowestMs;
}
BENCHMARK(BM_LoadingSceneFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
