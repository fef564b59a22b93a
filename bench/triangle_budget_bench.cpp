// Triangles the real game draws per frame, counted by the renderer, on saved
// boards of 100 to 100,000 tiles (roads, rivers and all kinds), at the
// camera's own framing of the whole board and pinched fully out, on two phone
// screens; and the whole frame (logic, drawing, the driver's rasterising) of
// 100,000 tiles zoomed out against 10,000, offscreen at 540 x 960 in one run.
// Targets: at most 60,000 triangles in every frame; the 100,000-tile frame
// at most 1.2 times the 10,000-tile one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "../tests/platform/RenderFixture.h"
#include "SavedBoards.h"
#include "app/ScoreLabels.h"
#include "board/CameraController.h"
#include "engine/Object.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr size_t kTriangleBudget = 60000;

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{390, 844}, {540, 960}};

// The camera at its zoom-out limit, as far as a pinch takes it (the limit
// grows with the board).
void ZoomFullyOut(engine::Engine& engine) {
    auto* controller = engine::FindObjectOfType<game::CameraController>();
    if (!controller || !controller->controlledCamera || !controller->controlledCameraZoomOutBound) return;
    controller->controlledCamera->transform().SetLocalPosition(
        controller->controlledCameraZoomOutBound->transform().LocalPosition());
    engine.RunFrame(kFrame);
}

// The camera at its zoom-in limit, a few tiles across.
void ZoomFullyIn(engine::Engine& engine) {
    auto* controller = engine::FindObjectOfType<game::CameraController>();
    if (!controller || !controller->controlledCamera || !controller->controlledCameraZoomInBound) return;
    controller->controlledCamera->transform().SetLocalPosition(
        controller->controlledCameraZoomInBound->transform().LocalPosition());
    engine.RunFrame(kFrame);
}

void Settle(engine::Engine& engine, render_fixture::Offscreen& offscreen, const ScreenSize& size, int frames) {
    engine.GetScreen().width = size.width;
    engine.GetScreen().height = size.height;
    for (int i = 0; i < frames; ++i) {
        engine.RunFrame(kFrame);
        offscreen.renderer.Render(engine, size.width, size.height);
    }
}

float PixelsPerUnit(const ScreenSize& size) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->PixelsPerUnit(static_cast<float>(size.height)) : 0.0f;
}

// The most triangles of a few frames (cars move in and out of sight).
size_t Triangles(engine::Engine& engine, render_fixture::Offscreen& offscreen, const ScreenSize& size) {
    size_t most = 0;
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame(kFrame);
        offscreen.renderer.Render(engine, size.width, size.height);
        most = std::max(most, offscreen.renderer.Stats().trianglesDrawn);
    }
    return most;
}

// A saved board of `count` tiles restored into the real game, drawn
// offscreen at the largest screen the bench uses, score labels included.
struct DrawnBoard {
    explicit DrawnBoard(int count) : saved(count, bench::Shape::AllKinds) {
        std::string().swap(saved.text);  // the file is written; the bench needs no copy
        game.emplace();
        if (!offscreen.Open(540, 960)) error = offscreen.error;
        else offscreen.renderer.SetWorldLabelSource(app::CollectScoreLabels);
    }
    bench::SavedBoard saved;
    std::optional<bench::RestoredGame> game;
    render_fixture::Offscreen offscreen;
    std::string error;
};

std::map<int, double> g_zoomedOutFrameMs;

void BM_TrianglesPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    DrawnBoard board(count);
    if (!board.error.empty()) return state.SkipWithError(board.error.c_str());
    bench::RestoredGame& game = *board.game;
    render_fixture::Offscreen& offscreen = board.offscreen;
    size_t worst = 0;
    size_t pagesOut = 0;
    for (auto _ : state) {
        for (const ScreenSize& size : kScreens) {
            Settle(game.engine, offscreen, size, 240);  // the camera eases to its framing of the board
            const size_t framed = Triangles(game.engine, offscreen, size);
            std::printf("triangles per frame, %6d tiles, %dx%d: framed %6zu (%4.1f px a unit), ", count, size.width,
                        size.height, framed, static_cast<double>(PixelsPerUnit(size)));
            ZoomFullyOut(game.engine);
            Settle(game.engine, offscreen, size, 30);
            const size_t out = Triangles(game.engine, offscreen, size);
            pagesOut = std::max(pagesOut, offscreen.renderer.Stats().groundPages);
            std::printf("zoomed out %6zu (%4.1f px a unit) (target <= %zu)\n", out, static_cast<double>(PixelsPerUnit(size)),
                        kTriangleBudget);
            state.counters[std::to_string(size.width) + "_framed"] = static_cast<double>(framed);
            state.counters[std::to_string(size.width) + "_zoomed_out"] = static_cast<double>(out);
            worst = std::max({worst, framed, out});
            // The next screen size is framed afresh, as the game does after a resize.
            if (auto* controller = engine::FindObjectOfType<game::CameraController>()) controller->FrameBoard();
        }
    }
    // Zoomed in a while, the regions no longer drawn as pictures of their
    // ground give their slots back, and the atlas its pages.
    Settle(game.engine, offscreen, kScreens[0], 240);  // the framing's ease ends first
    ZoomFullyIn(game.engine);
    Settle(game.engine, offscreen, kScreens[0], 360);
    const size_t pagesIn = offscreen.renderer.Stats().groundPages;
    constexpr double kPageMegabytes = 4.0;  // 1024 x 1024 RGBA
    std::printf("ground atlas, %6d tiles: %zu pages (%.0f MB) zoomed out, %zu (%.0f MB) zoomed in a while after\n", count,
                pagesOut, static_cast<double>(pagesOut) * kPageMegabytes, pagesIn, static_cast<double>(pagesIn) * kPageMegabytes);
    state.counters["ground_pages_zoomed_out"] = static_cast<double>(pagesOut);
    state.counters["ground_pages_zoomed_in"] = static_cast<double>(pagesIn);
    state.counters["most"] = static_cast<double>(worst);
    state.SetLabel(worst <= kTriangleBudget ? "target <= 60000: met" : "target <= 60000: MISSED");
}
BENCHMARK(BM_TrianglesPerFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// The whole frame zoomed fully out, as a window shows it: the game's logic,
// the renderer and the driver's rasterising (glFinish), wall time.
void BM_ZoomedOutFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    DrawnBoard board(count);
    if (!board.error.empty()) return state.SkipWithError(board.error.c_str());
    bench::RestoredGame& game = *board.game;
    render_fixture::Offscreen& offscreen = board.offscreen;
    const ScreenSize size{540, 960};
    Settle(game.engine, offscreen, size, 240);
    ZoomFullyOut(game.engine);
    Settle(game.engine, offscreen, size, 60);
    glFinish();
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    double seconds = 0, logic = 0, render = 0, triangles = 0, squares = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.engine.RunFrame(kFrame);
        logic += since(start);
        const auto drawn = Clock::now();
        offscreen.renderer.Render(game.engine, size.width, size.height);
        render += since(drawn);
        glFinish();
        seconds += since(start);
        triangles += static_cast<double>(offscreen.renderer.Stats().trianglesDrawn);
        squares += static_cast<double>(offscreen.renderer.Stats().groundSquares);
        ++frames;
    }
    const double ms = 1000 * seconds / frames;
    g_zoomedOutFrameMs[count] = ms;
    state.counters["frame_ms"] = ms;
    state.counters["logic_ms"] = 1000 * logic / frames;
    state.counters["render_ms"] = 1000 * render / frames;  // the renderer's calls, before the driver finishes
    state.counters["triangles"] = triangles / frames;
    state.counters["ground_squares"] = squares / frames;
    if (count >= 100000 && g_zoomedOutFrameMs.count(10000)) {
        const double ratio = ms / g_zoomedOutFrameMs[10000];
        state.counters["ratio_to_10k"] = ratio;
        std::printf("zoomed-out window frame: 100,000 tiles %.2f ms, 10,000 tiles %.2f ms, ratio %.2f (target <= 1.2)\n",
                    ms, g_zoomedOutFrameMs[10000], ratio);
    }
    state.SetLabel(count >= 100000 ? "target: <= 1.2x the 10,000-tile frame" : "");
}
BENCHMARK(BM_ZoomedOutFrame)->Arg(10000)->Arg(100000)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
