// What the cars cost.
//  - One frame of 1,000 cars on their road lines (the logic only: the turn
//    and move of the cars in sight, the engine's frame around them), with the
//    camera looking at a corner of the roads, as a player close up does.
//    Target: under 0.5 ms.
//  - The share of a headless 10,000-tile game's CPU spent on the cars (a
//    board with roads and rivers everywhere: some 1,900 cars), at full pace
//    (every frame steps them, as with --draw-every-frame) and in the idle
//    mode (the pacing the apps use), zoomed in until the cars are drawn large
//    enough to be seen to move (the zoom with the most cars in sight: a
//    closer view shows fewer) and zoomed out (the whole board framed), with
//    the bot playing at a player's pace and with the board left alone.
//    Target: at most 10%.
//    How: the scene's Traffic (the one piece of code that looks for and
//    drives cars each frame; a Vehicle has no frame hook of its own) is
//    taken out of the engine's update and called by the measuring loop right
//    after the frame, so each frame is timed whole (the engine's frame, then
//    the cars) and the cars' part within it, on the same frames of one run:
//    nothing is compared across runs, and the clock read between the two
//    parts is charged to the cars. The bot's own choosing is the player's
//    part and left out of both, so the share is of the game's work alone.
//    The clock is the monotonic one (a few tens of nanoseconds a read; the
//    thread's CPU clock costs a system call, a fair part of a 2 us frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "../tests/platform/RenderFixture.h"
#include "SavedBoards.h"
#include "app/Bot.h"

#include "board/LinePath.h"
#include "content/DecorationContent.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

void BM_DrivingVehicles(benchmark::State& state) {
    engine::Engine e;
    e.Scenes().Register("bench", [](engine::Scene&) {});
    e.Scenes().LoadScene("bench");
    engine::Scene& scene = *e.ActiveScene();
    render_fixture::AddCamera(scene, {6, 0, 6}, 12.0f);
    const int count = static_cast<int>(state.range(0));
    const int codes[] = {100100, 110000, 101000};  // straight, bend, wide bend
    for (int i = 0; i < count; ++i) {
        engine::GameObject& lineObject = scene.CreateObject("Line");
        lineObject.transform().SetPosition({1.5f * static_cast<float>(i % 40), 0, 1.7f * static_cast<float>(i / 40)});
        const game::board::Path path = content::RoadLinePath(codes[i % 3]);
        lineObject.AddComponent<game::board::PathCreator>().path = path;
        auto& line = lineObject.AddComponent<game::board::LinePath>();
        engine::GameObject& car = scene.CreateObject("Vehicle", &lineObject.transform());
        car.transform().SetLocalPosition(path.points.front());
        car.AddComponent<game::board::Vehicle>().path = &line;
    }
    e.RunFrame(1.0f / 60.0f);
    for (auto _ : state) e.RunFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DrivingVehicles)->Arg(1000)->Unit(benchmark::kMicrosecond);

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

constexpr float kFrame = 1.0f / 60.0f;

float MainPixelsPerUnit() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->PixelsPerUnit(camera->ShownHeight()) : 0.0f;
}

// Two fingers spread apart in the middle of the screen, a step at a time,
// until the main camera shows a world unit at least `pixelsPerUnit` across
// (or it reaches the near limit): the player zooming in.
void SpreadUntil(engine::Engine& engine, float pixelsPerUnit) {
    const float w = static_cast<float>(engine.GetScreen().width), h = static_cast<float>(engine.GetScreen().height);
    float apart = 20;
    auto fingers = [&](engine::FingerPhase phase) {
        engine.Input().Submit({0, phase, {w * 0.5f - apart, h * 0.5f}});
        engine.Input().Submit({1, phase, {w * 0.5f + apart, h * 0.5f}});
        engine.RunFrame(kFrame);
    };
    fingers(engine::FingerPhase::Began);
    for (int step = 0; step < 2000 && MainPixelsPerUnit() < pixelsPerUnit; ++step) {
        apart += 1;
        if (apart > w * 0.45f) {  // out of room: lift the fingers and start again
            fingers(engine::FingerPhase::Ended);
            apart = 20;
            fingers(engine::FingerPhase::Began);
        }
        fingers(engine::FingerPhase::Moved);
    }
    fingers(engine::FingerPhase::Ended);
}

// Arguments: who plays (0 nobody: the board left alone, 1 the bot at the
// player's pace), idle mode (0 off, 1 on), zoom (0 in as far as cars are
// seen to move, 1 the board framed whole).
void BM_VehicleShareOfAGame(benchmark::State& state) {
    const bool played = state.range(0) != 0, idle = state.range(1) != 0, framed = state.range(2) != 0;
    // Roads and rivers everywhere, and a queue of tiles without them, so the bot finds cells.
    game::ActiveSaveData record = bench::BoardRecord(10000, bench::Shape::AllKinds);
    record.orderedTileDataList = bench::PlayableBoardRecord(1, 400).orderedTileDataList;
    bench::SavedBoard saved(record);
    double frameSeconds = 0, carSeconds = 0;
    size_t cars = 0, inSight = 0;
    long frames = 0;
    int placed = 0;
    float pixelsPerUnit = 0;
    for (auto _ : state) {
        bench::RestoredGame game;
        app::Bot bot(1000, 7, app::BotPace::Player);
        engine::Engine& engine = game.engine;
        if (!framed) SpreadUntil(engine, game::board::Traffic::kSeenPixelsPerUnit * 1.05f);
        engine.RunFor(1.0f);  // the camera settles
        pixelsPerUnit = MainPixelsPerUnit();
        std::vector<game::board::Traffic*> traffic = engine.ActiveScene()->FindObjectsOfType<game::board::Traffic>();
        std::vector<game::board::Vehicle*> vehicles = engine.ActiveScene()->FindObjectsOfType<game::board::Vehicle>();
        cars = vehicles.size();
        inSight = 0;
        for (game::board::Vehicle* v : vehicles) inSight += v->InSight(engine) ? 1 : 0;
        for (game::board::Traffic* t : traffic) t->SetEnabled(false);  // the loop below drives them
        engine.Ambient().SetPacing(idle);
        // Left alone in the idle mode: 20 s untouched, through the reduced pace into stillness.
        frames = played ? 1800 : idle ? 1200 : 600;
        for (long f = 0; f < frames; ++f) {
            if (played) bot.BeforeFrame(engine);  // the player's part: outside the game's figure
            const double t0 = Seconds();
            engine.RunFrame(kFrame);
            const double t1 = Seconds();
            for (game::board::Traffic* t : traffic) t->Update();
            const double t2 = Seconds();
            frameSeconds += t2 - t0;
            carSeconds += t2 - t1;
        }
        placed = bot.Placed();
        if (engine.ActiveScene()->FindObjectsOfType<game::board::Traffic>().size() != traffic.size())
            return state.SkipWithError("a second traffic came up while measuring");
    }
    const double perFrame = 1e6 / static_cast<double>(frames * state.iterations());
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["cars_in_sight"] = static_cast<double>(inSight);
    state.counters["px_per_unit"] = pixelsPerUnit;
    if (played) state.counters["placed"] = placed;
    state.counters["frame_us"] = frameSeconds * perFrame;
    state.counters["cars_us"] = carSeconds * perFrame;
    state.counters["cars_share_pct"] = frameSeconds > 0 ? 100 * carSeconds / frameSeconds : 0;
    state.SetLabel(std::string(played ? "bot at a player's pace, " : "left alone, ") + (idle ? "idle mode" : "full pace") + (framed ? ", board framed" : ", zoomed in") +
                   "; target: cars_share_pct <= 10");
}
BENCHMARK(BM_VehicleShareOfAGame)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
