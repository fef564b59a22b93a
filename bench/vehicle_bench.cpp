// One frame of 1,000 cars on their road lines (the logic only: the turn and
// move of the cars in sight, the engine's frame around them), with the
// camera looking at a corner of the roads, as a player close up does.
// Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include "../tests/platform/RenderFixture.h"

#include "board/LinePath.h"
#include "content/DecorationContent.h"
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

}  // namespace
