// One frame of the engine with 10,000 live objects whose components update
// every frame, 1,000 of them under a running tween; and a frame's delayed
// calls as the number pending grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "engine/Engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override {
        // The turn is 90 degrees a second whatever the frame rate: a 1/60 s frame adds 1.5
        // degrees. One subtraction is enough to wrap the angle as long as a frame stays under four
        // seconds.
        angle += 90.0f * engine::Engine::Current().Time().DeltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
    float angle = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine e;
    e.Scenes().Register("bench", [](engine::Scene&) {});
    e.Scenes().LoadScene("bench");
    engine::Scene& scene = *e.ActiveScene();
    const int objects = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> all;
    for (int i = 0; i < objects; ++i) {
        auto& o = scene.CreateObject("o" + std::to_string(i));
        o.AddComponent<Spinner>();
        all.push_back(&o);
    }
    // Runs before the timed loop, so whatever the new objects need on their first frame is not
    // counted.
    e.RunFrame(1.0f / 60.0f);
    auto restartTweens = [&] {
        // The second bound keeps the index inside the list when fewer than 1,000 objects are asked
        // for.
        for (int i = 0; i < 1000 && i < objects; ++i)
            if (!e.Tweens().IsTweening(&all[i]->transform()))
                e.Tweens().Move(all[i]->transform(), engine::Vec3(i % 7, 0, i % 5), 1000.0f);
    };
    restartTweens();
    for (auto _ : state) {
        e.RunFrame(1.0f / 60.0f);
    }
    // Read after the loop, so it shows how many tweens were still running when timing ended.
    state.counters["tweens"] = static_cast<double>(e.Tweens().ActiveCount());
}
BENCHMARK(BM_EngineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Idle : public engine::Component {};

std::map<int, double> g_delayedFrameUs;

// N calls wait far ahead, half without an owner and half ten to an owner;
// each frame asks for 20 more that run on the next (half owned), and cancels
// 4 of the waiting by owner and name, asking for 4 in their place, so N holds.
void BM_DelayedCallsFrame(benchmark::State& state) {
    engine::Engine e;
    e.Scenes().Register("bench", [](engine::Scene&) {});
    e.Scenes().LoadScene("bench");
    engine::Scene& scene = *e.ActiveScene();
    engine::Scheduler& scheduler = e.Scheduler();
    const int pending = static_cast<int>(state.range(0));
    const int owned = pending / 2;
    std::vector<engine::Component*> owners;
    for (int i = 0; i < std::max(1, owned / 10); ++i)
        owners.push_back(&scene.CreateObject("owner").AddComponent<Idle>());
    long ran = 0;
    auto waiting = [](int i) { return "wait" + std::to_string(i); };
    auto ownerOf = [&](int i) { return owners[static_cast<size_t>(i) % owners.size()]; };
    for (int i = 0; i < owned; ++i) scheduler.Invoke(waiting(i), 1e6f, [&ran] { ++ran; }, ownerOf(i));
    for (int i = owned; i < pending; ++i) scheduler.Invoke(waiting(i), 1e6f, [&ran] { ++ran; });
    e.RunFrame(1.0f / 60.0f);
    int frame = 0, replaced = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i)
            scheduler.Invoke("soon", 0.0f, [&ran] { ++ran; }, i % 2 ? ownerOf(frame + i) : nullptr);
        for (int k = 0; k < 4; ++k, ++replaced) {
            const int i = replaced % owned;
            scheduler.CancelInvoke(ownerOf(i), waiting(i));
            scheduler.Invoke(waiting(i), 1e6f, [&ran] { ++ran; }, ownerOf(i));
        }
        e.RunFrame(1.0f / 60.0f);
        ++frame;
    }
    const double us = 1e6 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                      static_cast<double>(state.iterations());
    g_delayedFrameUs[pending] = us;
    state.counters["frame_us"] = us;
    state.counters["ran_per_frame"] = static_cast<double>(ran) / static_cast<double>(state.iterations());
    if (pending > 100 && g_delayedFrameUs.count(100)) {
        state.counters["ratio_to_100"] = us / g_delayedFrameUs[100];
        state.SetLabel("target: ratio_to_100 <= 1.5 (frame with 20 calls run, 4 cancelled)");
    }
}
BENCHMARK(BM_DelayedCallsFrame)->Arg(100)->Arg(100000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
