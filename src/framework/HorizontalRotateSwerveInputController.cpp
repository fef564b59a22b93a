/*
 * Converts finger travel into a yaw change on the target, keeping its pitch and roll. The first
 * move after a reset only stores a reference point; later moves are measured from it and then
 * replace it. EndTouch clears the reference, so the next touch starts afresh.
 */
#include "framework/HorizontalRotateSwerveInputController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace brenvo_core {
namespace {

// Yaw read back in (-180, 180], so a turn to the left of north compares as negative.
float SignedYaw(const engine::Transform& t) {
    const float yaw = t.EulerAngles().y;
    // For example, 350 becomes -10, which can be compared with a left limit of -30.
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

}  // namespace

void HorizontalRotateSwerveInputController::PerformingTouch(const void* /*sender*/, const TouchEventArgs& args) {
    if (!_previousTouch) {
        _previousTouch = args;
        return;
    }
    const float d = glm::distance(args.Position, _previousTouch->Position);
    if (d < minSwerveDistance || _disableInput || !CanRotate) return;
    // While _touchStarted is false, the reference jumps to the current point, so neither direction
    // test below passes and this move turns nothing.
    if (!_touchStarted) {
        _touchStarted = true;
        _previousTouch = args;
    }

    if (engine::GameObject* target = targetTransform.Get()) {
        engine::Transform& t = target->transform();
        const engine::Vec3 euler = t.EulerAngles();
        const float yaw = SignedYaw(t);
        // With a 0.02 s step and speed 10, 20 pixels give 4 degrees; from yaw 28 a right move is
        // then cut from 32 to 30.
        const float maxDegrees = d * engine::Engine::Current().Time().FixedDeltaTime() * swerveSpeed;
        const bool movedRight = args.Position.x > _previousTouch->Position.x;
        const bool movedLeft = args.Position.x < _previousTouch->Position.x;
        float newYaw = yaw;
        if (yaw <= rightYAngle && movedRight) newYaw = std::min(rightYAngle, yaw + maxDegrees);
        if (yaw >= leftYAngle && movedLeft) newYaw = std::max(leftYAngle, yaw - maxDegrees);
        if (newYaw != yaw) t.SetEulerAngles({euler.x, newYaw, euler.z});
    }
    _previousTouch = args;
}

void HorizontalRotateSwerveInputController::EndTouch(const void* /*sender*/, const TouchEventArgs& /*args*/) {
    _touchStarted = false;
    _previousTouch.reset();
}

}  // namespace brenvo_core
