/*
 * Moves the target along x by the finger's travel, limited both by a step for each event and by
 * the bounds. StartTouch sets the reference point, PerformingTouch measures from it and then
 * replaces it. Speed, scale and threshold come from remote settings, with the editor fields passed
 * in as defaults.
 */
#include "framework/HorizontalSwerveInputController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "monetization/RemoteSettings.h"

namespace brenvo_core {

float HorizontalSwerveInputController::SwerveSpeed() const { return game::RemoteSettings::SwerveSpeed.Get(swerveSpeed); }
float HorizontalSwerveInputController::MinDistanceToMove() const {
    return game::RemoteSettings::MinDistanceToMove.Get(minDistanceToMove);
}
float HorizontalSwerveInputController::MinSwerveDistance() const {
    return game::RemoteSettings::MinSwerveDistance.Get(minSwerveDistance);
}

void HorizontalSwerveInputController::StartTouch(const void* /*sender*/, const TouchEventArgs& args) {
    if (_disableInput) return;
    _touchStarted = true;
    _previousTouch = args;
}

void HorizontalSwerveInputController::PerformingTouch(const void* /*sender*/, const TouchEventArgs& args) {
    if (_disableInput) return;
    if (!_previousTouch) {  // a move seen before its start: it becomes the start
        _previousTouch = args;
        return;
    }
    const float d = glm::distance(args.Position, _previousTouch->Position);
    // Returns before the reference is replaced, which is what lets slow, short moves accumulate.
    if (d < MinSwerveDistance()) return;

    if (engine::GameObject* target = targetTransform.Get()) {
        engine::Transform& t = target->transform();
        const engine::Vec3 p = t.Position();
        const float maxStep = SwerveSpeed() * engine::Engine::Current().Time().FixedDeltaTime();
        // 50 pixels at 0.01 ask for 0.5 units, but speed 10 with a 0.02 s step allows 0.2, so the
        // target moves 0.2.
        const float offset = d * MinDistanceToMove();
        // The finger's x alone picks the direction, so a purely vertical move shifts nothing yet
        // still becomes the new reference.
        if (p.x <= xBound && args.Position.x > _previousTouch->Position.x) {
            const float x = std::min(xBound, p.x + std::min(offset, maxStep));
            t.SetPosition({x, p.y, p.z});
        } else if (p.x >= -xBound && args.Position.x < _previousTouch->Position.x) {
            const float x = std::max(-xBound, p.x - std::min(offset, maxStep));
            t.SetPosition({x, p.y, p.z});
        }
    }
    _previousTouch = args;
}

}  // namespace brenvo_core
