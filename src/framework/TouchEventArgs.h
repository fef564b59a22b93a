#pragma once
#include "engine/Event.h"
#include "engine/MathUtil.h"

namespace brenvo_core {

// One finger event: where (screen pixels) and when (game time, seconds).
struct TouchEventArgs : engine::EventArgs {
    TouchEventArgs(engine::Vec2 position, float time) : Position(position), Time(time) {}
    engine::Vec2 Position;
    float Time;
};

}  // namespace brenvo_core
