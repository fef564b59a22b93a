/*
 * Plays a height curve on a transform: each Play method picks its curve and hands over to
 * EvaluateCurve, which starts the tween.
 */
#include "board/TileCurveData.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game::board {

void TileCurveData::PlayCloseUpAnimation(engine::Transform& target, float wait, float duration) const {
    // EvaluateCurve takes duration before wait, the reverse of this method; both are floats, so a
    // swap would still compile.
    EvaluateCurve(closeUpCurve, target, duration, wait);
}

void TileCurveData::PlayFarUpAnimation(engine::Transform& target, float wait, float duration) const {
    EvaluateCurve(farUpCurve, target, duration, wait);
}

void TileCurveData::PlayCurrentAnimation(engine::Transform& target, float duration) const {
    EvaluateCurve(currentCurve, target, duration);
}

void TileCurveData::EvaluateCurve(const engine::AnimationCurve& curve, engine::Transform& target, float duration,
                                  float wait) {
    // Read at the call, before the delay, so it must be the resting height.
    const engine::Vec3 start = target.Position();
    engine::Transform* moved = &target;
    // The curve is copied: the tween may outlive the asset's caller.
    engine::Engine::Current()
        .Tweens()
        .Value(0.0f, 1.0f, duration,
               [moved, start, curve](float t) {
                   // Position is read anew at each step, so other code may move the target in x
                   // and z meanwhile.
                   const engine::Vec3 now = moved->Position();
                   moved->SetPosition({now.x, start.y + curve.Evaluate(t), now.z});
               })
        .SetDelay(wait)
        .SetEase(engine::Ease::OutFlash)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .SetTarget(moved)
        .SetLink(target.gameObject());
}

}  // namespace game::board
