// Recorded runs from any text: the replay reader takes a record or refuses it
// with a reason, and what it takes plays through the engine's finger input
// (random finger streams: any slot, phase, position and step) without a fault.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/RunRecording.h"
#include "engine/Engine.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = app::RunReplay::Parse(text, "fuzz", &error);
    if (!replay) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (replay->Frames() < 0) std::abort();
    engine::Engine engine;
    engine.GetScreen().width = 540;
    engine.GetScreen().height = 960;
    const long frames = std::min<long>(replay->Frames(), 2000);
    for (long frame = 0; frame < frames; ++frame) {
        float step = replay->Header().fixedStep.value_or(1.0f / 60.0f);
        if (const app::RunReplay::FrameInput* input = replay->At(frame)) {
            if (input->focus) engine.SetFocus(*input->focus);
            for (engine::TouchRecord touch : input->touches) {
                touch.position *= 0.5f;
                engine.Input().Submit(touch);
            }
            if (input->dt) step = *input->dt;
        }
        engine.RunFrame(step);
    }
    return 0;
}
