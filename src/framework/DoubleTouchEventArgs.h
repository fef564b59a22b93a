#pragma once
#include <glm/geometric.hpp>

#include "engine/Event.h"
#include "engine/MathUtil.h"

namespace game {

// A two-finger sample: both positions (screen pixels), their time (game
// time, seconds) and how far apart the fingers are, for pinch zoom.
struct DoubleTouchEventArgs : engine::EventArgs {
    DoubleTouchEventArgs(engine::Vec2 position1, engine::Vec2 position2, float time1, float time2)
        : Position1(position1),
          Position2(position2),
          Time1(time1),
          Time2(time2),
          Distance(glm::distance(position1, position2)) {}
    engine::Vec2 Position1;
    engine::Vec2 Position2;
    float Time1;
    float Time2;
    float Distance;
};

}  // namespace game
