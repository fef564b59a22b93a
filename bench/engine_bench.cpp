// One frame of the engine with 10,000 live objects whose components update
// every frame, 1,000 of them under a running tween.
#include <benchmark/benchmark.h>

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

}  // namespace
