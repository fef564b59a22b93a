// Sound: what synthesising the game's clips costs at start-up, and what
// SDL_mixer spends mixing one frame (1/60 s) of output with eight sounds
// playing at once (the music, knocks, chimes and clicks at spread pitches).
// The mixing runs on SDL's disk driver into /dev/null without its real-time
// delay, so the audio thread mixes flat out and its pace is the cost.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "content/AudioContent.h"
#include "engine/Audio.h"
#include "framework/AudioClipHelper.h"
#include "platform/SdlMixerAudioBackend.h"

namespace {

void BM_SynthesiseClips(benchmark::State& state) {
    size_t samples = 0;
    for (auto _ : state) {
        content::GameClips clips = content::SynthesiseClips();
        samples = 0;
        for (const auto* list : {&clips.sfx, &clips.soundTrack, &clips.ui})
            for (const auto& clip : *list) samples += clip->samples.size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesiseClips)->Unit(benchmark::kMillisecond);

std::atomic<long> g_mixedBytes{0};
void CountMixed(void*, Uint8*, int len) { g_mixedBytes += len; }

void BM_MixEightSounds(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::string error;
    auto backend = platform::SdlMixerAudioBackend::Open(&error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const content::GameClips& clips = content::Clips();
    using brenvo_core::AudioClipHelper;
    auto sfx = [&](const std::string& name) {
        for (const auto& clip : clips.sfx)
            if (clip->name == name) return clip;
        return engine::AudioClipPtr();
    };
    // Looping, so all eight sound for the whole measurement.
    backend->Play(clips.soundTrack.front(), {1.0f, 1.0f, true});
    const engine::AudioClipPtr eight[] = {sfx(AudioClipHelper::PlaceSFX), sfx(AudioClipHelper::ScoreSFX(3)),
                                          sfx(AudioClipHelper::ScoreSFX(6)), sfx(AudioClipHelper::RotateSFX),
                                          sfx(AudioClipHelper::ChangePlaceSFX), sfx(AudioClipHelper::WrongPlaceSFX),
                                          clips.ui.front()};
    float pitch = 0.95f;
    for (const auto& clip : eight) {
        backend->Play(clip, {pitch, 1.0f, true});
        pitch += 0.015f;
    }
    Mix_SetPostMix(CountMixed, nullptr);
    constexpr long kBytesPerFrame = platform::SdlMixerAudioBackend::kRate / 60 * 2 * 2;  // stereo, 16 bits
    constexpr int kFrames = 120;
    for (auto _ : state) {
        const long start = g_mixedBytes.load();
        const auto began = std::chrono::steady_clock::now();
        while (g_mixedBytes.load() - start < kFrames * kBytesPerFrame) std::this_thread::yield();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        state.SetIterationTime(seconds / kFrames);
    }
    Mix_SetPostMix(nullptr, nullptr);
    backend.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}
BENCHMARK(BM_MixEightSounds)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
