#pragma once
// Spins its object steadily about an axis of its own (windmills, wheels).
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace game::board {

class RotateAroundAxis : public engine::Component {
public:
    engine::Vec3 axis{0, 1, 0};
    float angle = 90.0f;  // degrees per second

    void FixedUpdate() override;
};

}  // namespace game::board
