/*
 * Turns the object by a fixed share of its angular speed in every physics step.
 */
#include "board/RotateAroundAxis.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game::board {

void RotateAroundAxis::FixedUpdate() {
    if (glm::length(axis) <= 0.0f) return;  // no axis to turn about
    const float step = angle * engine::Engine::Current().Time().FixedDeltaTime();
    engine::Transform& t = transform();
    // Multiplying on the right turns about the object's own axis. At 90 degrees per second, a step
    // of 0.02 s adds 1.8 degrees.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(step), glm::normalize(axis)));
}

}  // namespace game::board
