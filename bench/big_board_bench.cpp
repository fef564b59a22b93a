// The real game at 1,000 and 10,000 placed tiles, from a saved board:
//  - restore: loading the game scene over a save file up to its first
//    interactive frame (a scattered board, and one connected farm area);
//  - a whole rendered frame offscreen (logic, collection, draw, labels, HUD),
//    main-thread CPU;
//  - a save compared with a raw write (and fsync) of the same bytes;
//  - memory per placed tile and quit time.
// Each prints its target beside the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <fcntl.h>
#include <time.h>
#include <malloc.h>
#include <unistd.h>

#include "../tests/platform/RenderFixture.h"
#include "SavedBoards.h"
#include "ProcessMemory.h"
#include "app/ScoreLabels.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/FileSystem.h"
#include "engine/ObjectPool.h"
#include "framework/Singleton.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

using bench::BoardRecord;
using bench::Shape;

using bench::HeapBytes;
using bench::PeakRssKb;

using bench::RestoredGame;
using bench::SavedBoard;

void BM_RestoreSavedBoard(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Shape shape = state.range(1) ? Shape::OneArea : Shape::Scattered;
    SavedBoard saved(count, shape);
    double seconds = 0, quitSeconds = 0;
    size_t placed = 0;
    for (auto _ : state) {
        auto game = std::make_unique<RestoredGame>();
        seconds = game->restoreSeconds;
        placed = game->board ? game->board->PlacedTileCount() : 0;
        state.SetIterationTime(seconds);
        const auto quit = Clock::now();
        game->engine.SetFocus(false);
        game->engine.Quit();
        game.reset();
        quitSeconds = std::chrono::duration<double>(Clock::now() - quit).count();
    }
    state.counters["tiles"] = static_cast<double>(placed);
    state.counters["restore_s"] = seconds;
    state.counters["quit_s"] = quitSeconds;
    state.SetLabel(count >= 10000 ? "targets: restore < 0.5 s, quit < 0.2 s" : "");
}
BENCHMARK(BM_RestoreSavedBoard)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->ArgNames({"tiles", "one_area"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Main-thread CPU of a whole frame: the game's logic, the renderer's
// collection and draw calls, the score labels and the HUD. glFinish is left
// out, so the software driver's rasterising on its own threads stays out of
// the figure. Of the rest, own_ms is ours (the logic, and the renderer's
// work outside GL calls as it times it); gl_ms is the time spent inside GL
// calls on this thread, which with a software driver includes its vertex
// work. The target is for own_ms.
std::map<int, double> g_ownMs;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_RenderedFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SavedBoard saved(count, Shape::Scattered);
    RestoredGame game;
    render_fixture::Offscreen offscreen;
    if (!offscreen.Open(540, 960)) {
        state.SkipWithError(offscreen.error.c_str());
        return;
    }
    offscreen.renderer.SetWorldLabelSource(app::CollectScoreLabels);
    for (int i = 0; i < 60; ++i) {
        game.engine.RunFrame(kFrame);
        offscreen.renderer.Render(game.engine, 540, 960);
    }
    glFinish();
    double cpu = 0, logic = 0, own = 0, uploaded = 0, drawn = 0, triangles = 0, keptUploads = 0, moving = 0;
    int frames = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        game.engine.RunFrame(kFrame);
        const double t1 = ThreadCpuSeconds();
        offscreen.renderer.Render(game.engine, 540, 960);
        const double t2 = ThreadCpuSeconds();
        state.PauseTiming();
        glFinish();  // the driver's work stays outside the figure
        cpu += t2 - t0;
        logic += t1 - t0;
        own += offscreen.renderer.Stats().ownSeconds;
        uploaded += static_cast<double>(offscreen.renderer.Stats().instancesUploaded);
        drawn += static_cast<double>(offscreen.renderer.Stats().instancesDrawn);
        triangles += static_cast<double>(offscreen.renderer.Stats().trianglesDrawn);
        keptUploads += static_cast<double>(offscreen.renderer.Stats().keptUploads);
        moving += static_cast<double>(offscreen.renderer.Stats().movingRenderers);
        ++frames;
        state.ResumeTiming();
    }
    const double ownMs = 1000 * (logic + own) / frames;
    g_ownMs[count] = ownMs;
    state.counters["frame_cpu_ms"] = 1000 * cpu / frames;
    state.counters["logic_ms"] = 1000 * logic / frames;
    state.counters["own_ms"] = ownMs;
    state.counters["gl_ms"] = 1000 * (cpu - logic - own) / frames;
    state.counters["instances_drawn"] = drawn / frames;
    state.counters["triangles_drawn"] = triangles / frames;
    state.counters["instances_uploaded"] = uploaded / frames;
    state.counters["kept_uploads"] = keptUploads;
    state.counters["instances_kept"] = static_cast<double>(offscreen.renderer.Stats().instancesKept);
    state.counters["moving_renderers"] = moving / frames;
    state.counters["draw_calls"] = offscreen.renderer.DrawCalls();
    state.counters["world_draws"] = static_cast<double>(offscreen.renderer.Stats().worldDraws);
    if (count >= 10000 && g_ownMs.count(1000)) state.counters["own_ratio_to_1k"] = ownMs / g_ownMs[1000];
    state.SetLabel(count >= 10000 ? "target: own_ms <= 2 and <= 1.5x the 1,000-tile own_ms" : "");
}
BENCHMARK(BM_RenderedFrame)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMillisecond);

// A save of the restored board against a raw write of the same bytes with fsync.
void BM_SaveAgainstRawWrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SavedBoard saved(count, Shape::Scattered);
    const game::ActiveSaveData record = BoardRecord(count, Shape::Scattered);
    game::LocalDiskSaveManager manager;
    const std::string raw = engine::DataFolder::File("raw.bin");
    double saveSeconds = 0, rawSeconds = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        manager.Save(record);
        auto t1 = Clock::now();
        const std::string bytes = game::LocalDiskSaveManager::ToFileText(record);
        (void)bytes;
        const int fd = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t written = ::write(fd, saved.text.data(), saved.text.size());
        (void)written;
        ::fsync(fd);
        ::close(fd);
        auto t2 = Clock::now();
        saveSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++rounds;
    }
    state.counters["save_ms"] = 1000 * saveSeconds / rounds;
    state.counters["raw_write_ms"] = 1000 * rawSeconds / rounds;
    state.counters["ratio"] = saveSeconds / rawSeconds;
    state.SetLabel(count >= 10000 ? "target: ratio <= 3" : "");
}
BENCHMARK(BM_SaveAgainstRawWrite)->Arg(1000)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

// Memory a placed tile costs: heap in use in a restored 10,000-tile game
// less that of an empty one, per tile (no roads or rivers, or all six kinds).
void MemoryPerTile(benchmark::State& state, Shape shape) {
    long empty = 0, full = 0;
    double objects = 0, components = 0;
    for (auto _ : state) {
        {
            SavedBoard saved(1, Shape::Scattered);
            RestoredGame game;
            empty = HeapBytes();
        }
        {
            SavedBoard saved(10000, shape);
            std::string().swap(saved.text);  // the benchmark's own copy of the file is not the game's memory
            RestoredGame game;
            game.engine.RunFor(1.0f);
            full = HeapBytes();
            if (game.board) {
                objects = static_cast<double>(game.board->scene().ObjectCount());
                components = static_cast<double>(game.board->scene().ComponentCount());
            }
        }
    }
    state.counters["bytes_per_tile"] = static_cast<double>(full - empty) / 10000.0;
    state.counters["objects_per_tile"] = objects / 10000.0;
    state.counters["components_per_tile"] = components / 10000.0;
    state.counters["peak_rss_mib"] = static_cast<double>(PeakRssKb()) / 1024.0;
    state.SetLabel("target: <= 4096 bytes a tile");
}
void BM_MemoryPerTile(benchmark::State& state) { MemoryPerTile(state, Shape::Scattered); }
void BM_MemoryPerTileWithRoadsAndRivers(benchmark::State& state) { MemoryPerTile(state, Shape::AllKinds); }
BENCHMARK(BM_MemoryPerTile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerTileWithRoadsAndRivers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
