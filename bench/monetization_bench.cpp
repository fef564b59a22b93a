// The interstitial check reads four remote values every frame, so a kept
// read must stay a map lookup; and one analytics line written and flushed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"
#include "monetization/RemoteSettings.h"

namespace {

void BM_FourKeptRemoteReads(benchmark::State& state) {
    // The config is set through a static call, so it outlives this function unless replaced. It
    // holds two keys, while the loop reads four settings.
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(
        R"({"mt_inter_ad_trigger_time": 40, "mt_enable_ad_trigger_points": true})", "bench"));
    for (auto _ : state) {
        // The results are not used, so without DoNotOptimize the compiler could drop the reads and
        // the loop would time nothing.
        benchmark::DoNotOptimize(game::RemoteSettings::InterAdTriggerThreshold.Get());
        benchmark::DoNotOptimize(game::RemoteSettings::InterAdTriggerInstantPlayThreshold.Get());
        benchmark::DoNotOptimize(game::RemoteSettings::EnableAdTriggerPoints.Get());
        benchmark::DoNotOptimize(game::RemoteSettings::EnableAdTriggerInstantPlay.Get());
    }
    // Taken out again so that benchmarks run later in this process do not read these values.
    brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
}
BENCHMARK(BM_FourKeptRemoteReads);

void BM_NamedEventLine(benchmark::State& state) {
    engine::Engine e;
    const std::string path = (std::filesystem::temp_directory_path() / "monetization_bench.jsonl").string();
    // A file left by an earlier run would otherwise still be there when the backend starts.
    std::remove(path.c_str());
    brenvo_core::PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(path));
    for (auto _ : state) {
        // The parameters are built anew on each pass, so their cost is part of the figure.
        brenvo_core::PublisherEvents::BrenvoEvent(
            "score_spawned_transaction",
            brenvo_core::BrenvoParams::New().Set("spawned_score", 35).Set("total_score", 1200));
    }
    // The backend is detached before its file is deleted, so later events do not go to it.
    brenvo_core::PublisherEvents::UseBackend(nullptr);
    std::remove(path.c_str());
}
BENCHMARK(BM_NamedEventLine);

}  // namespace
